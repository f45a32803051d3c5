// SPDX-License-Identifier: MIT
// What the screen means, for a player who hears it: the match screen (and the analyser's,
// whose board and listing stand where the game's do) read by its known places rather than
// as rows that changed. The analyser's banner ends in the place values of its binary
// columns, and it names its last move in words of its own ("TeleytaIa kInhsh: 1 <- 5").
// Row 1 the banner naming the variant; the board from row 2, number i on row i + 1 in
// columns 40 and 41 in inverse colours; the analysis listing beside it (a good move's
// value in columns 34-35 followed by "<-", or "->" and the value in columns 43-47 for a
// number without one; in the end-game listing of the variant "x" a value in columns 35-36,
// inverse when it is a good move); the computer's marker of its last move (the old value
// in columns 4-5, a "C" in column 7), the player's (a "P" in column 73, the old value in
// columns 75-76); the questions and messages in rows 21 to 24.
//
// A spoken line is a list of parts: a string is said as it stands (the game's own words,
// numbers), a pair [greek, english] is a phrase of the page, said in the game's Greek
// written in Latin letters with its English beside it.

const FIRST_PROMPT_ROW = 21;
const LAST_PROMPT_ROW = 24;
const BOARD_COLUMN = 40;

const MATCH_BANNER = "O paIkths poy ua paIjei teleytaIos";
const ANALYSER_NAME = "ANaLYSH OPOIASDhPOTE UeSHS";
const MOVE_QUESTION = "DVste ton ariumO poy uElete na antikatastHsete";
const REPLACEMENT_QUESTION = "DVste ton ariumO, o opoIos antikauistA ton";
const LISTING_NAME = "AnAlysh:";
const GOOD_MOVES = "EPITREPTeS KINhSEIS";
const NO_GOOD_MOVES = "APAGOREYMeNES KINhSEIS";
const NO_GOOD_MOVE = "KamIa kalH kInhsh";
const ANALYSER_LAST_MOVE = "TeleytaIa kInhsh:";
const END_OF_MATCH = ["KerdIsate", "LypoYmai"];

const PHRASES = {
  refused: ["Den gInetai dektO.", "Not accepted."],
  refusedTimes: (count) => [`Den gInetai dektO, ${count} forEs.`, `Not accepted, ${count} times.`],
  numbers: ["AriumoI", "Numbers"],
  you: ["EseIs", "You"],
  computer: ["O ypologistHs", "The computer"],
};

// A row's text as it is read: box drawing and block characters dropped, runs of blanks
// as one.
export function spokenText(row) {
  return row.replace(/[\u2500-\u259f]/g, " ").replace(/\s+/g, " ").trim();
}

const inverse = (attribute) => (attribute & 0x70) === 0x70;

// The screen as this reader sees it: `rows` the 25 rows' text, `attribute(row, column)`
// (both from 1), `cursorRow` the row of a visible cursor or 0.
function reader({ rows, attribute, cursorRow }) {
  const text = (row) => rows[row - 1];
  const cells = (row, first, last) => text(row).slice(first - 1, last);
  const number = (row, first, last) => {
    const written = cells(row, first, last).trim();
    return /^\d+$/.test(written) ? Number(written) : null;
  };
  // The rows of the prompt area, the typed echo after the question's "?" left out.
  const prompt = () => {
    const lines = [];
    for (let row = FIRST_PROMPT_ROW; row <= LAST_PROMPT_ROW; ++row) {
      let line = text(row);
      const mark = line.lastIndexOf("?");
      if (row === cursorRow && mark >= 0) line = line.slice(0, mark + 1);
      line = spokenText(line);
      if (line !== "") lines.push(line);
    }
    return lines;
  };
  return { text, cells, number, prompt, attribute };
}

// The numbers of the board, top to bottom (null for the one whose value is away on the
// player's marker), and the computer's marker: null when the screen is no match screen.
function readBoard(screen) {
  let banner = spokenText(screen.text(1));
  const analyser = banner.includes(ANALYSER_NAME);
  if (!banner.includes(MATCH_BANNER) && !analyser) return null;
  if (analyser) banner = banner.replace(/( \d+)+$/, ""); // the place values
  const values = [];
  let computer = null;
  for (let row = 2; row < FIRST_PROMPT_ROW; ++row) {
    const onBoard = inverse(screen.attribute(row, BOARD_COLUMN)) || inverse(screen.attribute(row, BOARD_COLUMN + 1));
    const playerMarker = screen.cells(row, 73, 73) === "P" && screen.number(row, 75, 76) !== null;
    if (inverse(screen.attribute(row, 1)) || (!onBoard && !playerMarker)) break;
    values.push(onBoard ? screen.number(row, BOARD_COLUMN, BOARD_COLUMN + 1) : null);
    if (screen.cells(row, 7, 7) === "C" && screen.number(row, 4, 5) !== null) {
      computer = { index: values.length, old: screen.number(row, 4, 5) };
    }
  }
  if (values.length === 0) return null;
  return { banner, analyser, values, computer };
}

// The analysis listing beside the board as its meaning: which numbers give a good move
// and to what, which give none; null when no listing is shown.
function readListing(screen, board) {
  if (!screen.text(2).includes(LISTING_NAME)) return null;
  const good = [];
  const none = [];
  board.values.forEach((value, i) => {
    const row = i + 2;
    const allowed = screen.cells(row, 36, 38) === " <-" ? screen.number(row, 34, 35) : null;
    const endGame = screen.cells(row, 37, 37) === "-" && screen.cells(row, 36, 36) !== "<";
    if (allowed !== null) good.push(`${value} se ${allowed}`);
    else if (endGame && screen.number(row, 35, 36) !== null && inverse(screen.attribute(row, 36))) {
      good.push(`${value} se ${screen.number(row, 35, 36)}`);
    } else none.push(String(value));
  });
  return [`${LISTING_NAME} ${GOOD_MOVES}: ${good.length > 0 ? good.join(", ") : NO_GOOD_MOVE}. ` +
    `${NO_GOOD_MOVES}: ${none.length > 0 ? none.join(", ") : NO_GOOD_MOVE}.`];
}

// The analyser's line naming the last move of its line of moves, or null.
function analyserLastMove(screen) {
  for (let row = 2; row < FIRST_PROMPT_ROW; ++row) {
    const at = screen.text(row).indexOf(ANALYSER_LAST_MOVE);
    if (at >= 0) return spokenText(screen.text(row).slice(at).split(/\s{2,}/)[0]) + ".";
  }
  return null;
}

const moveParts = (who, { index, old, value }) => [who, `: ${old} se ${value} (ariumOs ${index}).`];

// The screen as it was before it scrolled up a row, its first row the banner `banner`.
function scrolledBack({ rows, attribute, cursorRow }, banner) {
  return {
    rows: [banner.padEnd(rows[0].length), ...rows.slice(0, -1)],
    attribute: (row, column) => (row === 1 ? 0x70 : attribute(row - 1, column)),
    cursorRow: cursorRow > 0 ? cursorRow + 1 : 0,
  };
}

// The reader of one page: it keeps what it has said (the match's banner, the listing, the
// last announcement) and the board as it was, and for each wait of the program
// gives the lines to say, or none.
export function createGameSpeech() {
  let bannerSaid = null;
  let listingSaid = null;
  let boardBefore = null; // the board as it was last read, away from the replacement question
  let playerMove = null; // the player's last move
  let lastScreen = "";

  // All that the match screen says now, each line with what it is.
  function matchLines(screen, board) {
    const question = screen.prompt().map((line) => ["question", [line]]);
    const asking = (text) => question.length > 0 && question[0][1][0].startsWith(text);
    const lines = [["banner", [board.banner]]];
    if (asking(REPLACEMENT_QUESTION)) return [...lines, ...question];
    // The player's move: the number that changed since the board was last read, other
    // than the one the computer's marker names; or, where both moved the same number, the
    // computer's marker's old value differing from what the board held.
    if (boardBefore === null) {
      boardBefore = board.values;
    } else if (board.values.some((value, i) => value !== boardBefore[i])) {
      const changed = board.values.findIndex((value, i) => value !== boardBefore[i] && i + 1 !== board.computer?.index);
      const computerRow = board.computer ? board.computer.index - 1 : -1;
      if (changed >= 0) {
        playerMove = { index: changed + 1, old: boardBefore[changed], value: board.values[changed] };
      } else if (computerRow >= 0 && board.computer.old !== boardBefore[computerRow]) {
        playerMove = { index: computerRow + 1, old: boardBefore[computerRow], value: board.computer.old };
      } else {
        playerMove = null;
      }
      boardBefore = board.values;
    }
    const moves = [];
    if (board.analyser) {
      playerMove = null; // the analyser names its last move itself
      const named = analyserLastMove(screen);
      if (named) moves.push(named);
    }
    if (playerMove) moves.push(...moveParts(PHRASES.you, playerMove));
    if (board.computer) {
      if (moves.length > 0) moves.push(" ");
      moves.push(...moveParts(PHRASES.computer, { ...board.computer, value: board.values[board.computer.index - 1] }));
    }
    if (moves.length > 0) lines.push(["moves", moves]);
    lines.push(["board", [PHRASES.numbers, `: ${board.values.map((v) => v ?? "").join(", ")}.`]]);
    const listing = readListing(screen, board);
    if (listing) {
      if (board.analyser) lines.push(["listing", [spokenText(screen.cells(2, 1, 22))]]);
      lines.push(["listing", listing]);
      if (board.analyser) lines.push(["listing", [spokenText(screen.text(20))]]);
    }
    return [...lines, ...question];
  }

  // Of the lines of the match screen, those not said yet: the banner once a match, the
  // listing once while it stands.
  function news(lines) {
    const banner = lines.find(([kind]) => kind === "banner")[1][0];
    const listing = JSON.stringify(lines.filter(([kind]) => kind === "listing"));
    const fresh = lines.filter(([kind]) => (kind === "banner" ? banner !== bannerSaid
      : kind === "listing" ? listing !== listingSaid : true));
    bannerSaid = banner;
    listingSaid = listing;
    return fresh.map(([, parts]) => parts);
  }

  return {
    // The lines a wait says: `screen` as reader() takes it, `refusals` the tones rung
    // since the last wait, `fallback()` the rows that are new (for the screens that have
    // no known layout).
    settle(screenState, refusals, fallback) {
      let screen = reader(screenState);
      let board = readBoard(screen);
      const endingOf = (view) => view.prompt().some((line) => END_OF_MATCH.some((word) => line.includes(word)));
      // The praise of a strong game puts the closing prompt on row 24, whose line end
      // scrolls the screen up a row: the banner is gone, the rest stands a row higher.
      if (board === null && bannerSaid !== null && endingOf(reader(scrolledBack(screenState, bannerSaid)))) {
        screen = reader(scrolledBack(screenState, bannerSaid));
        board = readBoard(screen);
      }
      const ending = board !== null && endingOf(screen);
      const refused = refusals > 0 && !ending;
      let lines;
      let repeated;
      if (board) {
        const all = matchLines(screen, board);
        fallback(); // keeps the rows heard up to date for the other screens
        const now = JSON.stringify(all);
        repeated = now === lastScreen;
        lastScreen = now;
        lines = repeated ? [] : news(all);
      } else {
        bannerSaid = null;
        listingSaid = null;
        boardBefore = null;
        playerMove = null;
        lastScreen = "";
        lines = fallback().map((line) => [line]);
        repeated = lines.length === 0;
      }
      if (!refused) return lines;
      const refusal = [refusals === 1 ? PHRASES.refused : PHRASES.refusedTimes(refusals)];
      return [refusal, ...(repeated ? screen.prompt().map((line) => [line]) : lines)];
    },
  };
}
