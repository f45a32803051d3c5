// SPDX-License-Identifier: MIT
// What a screen reader hears of its own accord: each time the program stops to wait
// for the player, the rows that say something new since it last waited (a question, a
// message, the board's new numbers, the end of a match, the error report) go to a
// polite live region, once. The same screen drawn again says nothing; neither does the
// echo of a line being typed on the cursor's row (the reader echoes typed keys itself),
// nor box drawing.

// Lines kept in the live region: older ones have been read.
const KEPT = 8;

// A row as it is read: box drawing and block characters dropped, runs of blanks as one.
export function spokenText(row) {
  return row.replace(/[\u2500-\u259f]/g, " ").replace(/\s+/g, " ").trim();
}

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

export function createAnnouncer(region, rowCount) {
  const heard = new Array(rowCount).fill("");
  return {
    // The program waits: says what is new on the screen.
    settle(rows, cursorRow) {
      const lines = newRows(rows, heard, cursorRow);
      if (lines.length === 0) return;
      const said = region.ownerDocument.createElement("p");
      said.textContent = lines.join("\n");
      region.appendChild(said);
      while (region.childElementCount > KEPT) region.firstElementChild.remove();
    },
  };
}
