// SPDX-License-Identifier: MIT
// What a screen reader hears of its own accord: each time the program stops to wait
// for the player, what is new goes to a polite live region, once. On the match screen and
// the analyser's that is the game as game_speech.js reads it (the board, the moves made,
// the analysis, the question); on the other screens the rows that say something new since
// the program last waited (the title, a help page, a question, the error report). A
// refused answer is said as refused, once for each tone. The same screen drawn again
// says nothing; neither does the echo of a line being typed on the cursor's row (the
// reader echoes typed keys itself), nor box drawing.

import { createGameSpeech, spokenText } from "./game_speech.js";

export { spokenText };

// Lines kept in the live region: older ones have been read.
const KEPT = 8;

// The rows (their text, top to bottom) that a wait announces, given what each row said
// at the last announcement (`heard`, updated in place) and the row of a visible cursor
// (1-25, or 0).
export function newRows(rows, heard, cursorRow) {
  const lines = [];
  rows.forEach((row, index) => {
    const now = spokenText(row);
    const before = heard[index];
    if (now === before) return;
    heard[index] = now;
    const typing = index + 1 === cursorRow && before !== "" && (now.startsWith(before) || before.startsWith(now));
    if (now !== "" && !typing) lines.push(now);
  });
  return lines;
}

// A spoken line appended to `said`: the game's words as they are, a phrase of the page in
// Greek written in Latin letters with its English beside it.
function appendLine(said, parts) {
  if (said.childNodes.length > 0) said.append("\n");
  for (const part of parts) {
    if (typeof part === "string") {
      said.append(part);
    } else {
      const english = said.ownerDocument.createElement("span");
      english.lang = "en";
      english.textContent = part[1];
      said.append(part[0], " / ", english);
    }
  }
}

export function createAnnouncer(region, rowCount) {
  const heard = new Array(rowCount).fill("");
  const speech = createGameSpeech();
  return {
    // The program waits: says what is new on the screen. `screen` holds the rows' text,
    // `attribute(row, column)` and the row of a visible cursor (or 0); `refusals` counts
    // the tones since the last wait.
    settle(screen, refusals = 0) {
      const lines = speech.settle(screen, refusals, () => newRows(screen.rows, heard, screen.cursorRow));
      if (lines.length === 0) return;
      const said = region.ownerDocument.createElement("p");
      for (const parts of lines) appendLine(said, parts);
      region.appendChild(said);
      while (region.childElementCount > KEPT) region.firstElementChild.remove();
    },
  };
}
