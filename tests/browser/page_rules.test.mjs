// SPDX-License-Identifier: MIT
// The page's rules that need no browser, on the modules of web/ as the site ships them:
// typed text as code page 737 keys, the key queue with a long paste, the link to a
// position, and what the live region announces.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { join } from "node:path";
import { importSiteModule, siteDir } from "./support/site.mjs";

const { KeyQueue, characterBytes, keystroke } = await importSiteModule("keyboard.js");
const { positionKeys, readPositionLink } = await importSiteModule("position_link.js");
const { newRows } = await importSiteModule("announcer.js");
const { createGameSpeech } = await importSiteModule("game_speech.js");
const { stripLines, stripScale } = await importSiteModule("magnifier.js");

// The 256 characters of code page 737's bytes, from the site's glyph atlas.
const atlas = await readFile(join(siteDir, "glyphs.bin"));
const characters = [];
for (let byte = 0; byte < 256; ++byte) characters.push(String.fromCharCode(atlas.readUInt16LE(256 * 16 + 2 * byte)));
const byteOf = characterBytes(characters);

function keysOf(text, options) {
  const queue = new KeyQueue(options);
  queue.pushText(text, byteOf);
  const keys = [];
  for (let key = queue.take(); key !== -1; key = queue.take()) keys.push(key);
  return keys;
}

describe("text typed as keys", () => {
  test("each character as its code page 737 byte; line breaks are Enter; others dropped", () => {
    const table = [
      ["34", [0x33, 0x34]],
      ["3\n4\r5\r\n", [0x33, 13, 0x34, 13, 0x35, 13]],
      ["\r\r", [13, 13]],
      ["a\tb", [0x61, 9, 0x62]],
      ["αΝω", [0x98, 0x8c, 0xe0]],
      ["ά", [0xe1]],
      ["α\u0301", [0xe1]], // a combining acute accent: the same letter as "ά"
      ["\u1f71", [0xe1]], // alpha with oxia, canonically "ά"
      ["\u037e", [0x3b]], // the Greek question mark, canonically ";"
      [";", [0x3b]],
      ["╔═╗", [0xc9, 0xcd, 0xbb]],
      ["1€2", [0x31, 0x32]],
      ["x😀y中", [0x78, 0x79]],
      ["\x07\x1b", []], // control characters of a paste are no keys
      ["", []],
    ];
    for (const [text, keys] of table) assert.deepEqual(keysOf(text), keys, JSON.stringify(text));
  });
});

describe("keys with Ctrl, Alt and Shift", () => {
  // A key event as the browser gives it; `with` holds "c", "a" and "s" for Ctrl, Alt and
  // Shift.
  const event = (code, key, withModifiers = "") => ({
    code, key, ctrlKey: withModifiers.includes("c"), altKey: withModifiers.includes("a"),
    shiftKey: withModifiers.includes("s"), getModifierState: () => false,
  });
  const strokeOf = (code, key, withModifiers) => {
    const stroke = keystroke(event(code, key, withModifiers), byteOf, () => false);
    return stroke === null ? null : (stroke >> 8).toString(16);
  };
  // Every combination of the three, and which code it gives: Alt before Ctrl before Shift.
  const combinations = ["", "s", "c", "a", "cs", "as", "ca", "cas"];
  const chosen = (codes, withModifiers) =>
    withModifiers.includes("a") ? codes.alt : withModifiers.includes("c") ? codes.ctrl
      : withModifiers.includes("s") ? codes.shift : codes.plain;

  test("the function keys: plain, with Shift, Ctrl and Alt, and together", () => {
    // The PC's codes, as the README's table of keys gives them.
    const table = [
      ["F1", { plain: "3b", shift: "54", ctrl: "5e", alt: "68" }],
      ["F2", { plain: "3c", shift: "55", ctrl: "5f", alt: "69" }],
      ["F5", { plain: "3f", shift: "58", ctrl: "62", alt: "6c" }],
      ["F9", { plain: "43", shift: "5c", ctrl: "66", alt: "70" }],
      ["F10", { plain: "44", shift: "5d", ctrl: "67", alt: "71" }],
      ["F11", { plain: "85", shift: "87", ctrl: "89", alt: "8b" }],
      ["F12", { plain: "86", shift: "88", ctrl: "8a", alt: "8c" }],
    ];
    for (const [code, codes] of table) {
      for (const withModifiers of combinations) {
        assert.equal(strokeOf(code, code, withModifiers), chosen(codes, withModifiers), `${code} with "${withModifiers}"`);
      }
    }
  });

  test("the cursor and editing keys: Ctrl and Alt give their codes, Shift alone gives nothing", () => {
    const table = [
      ["ArrowUp", { plain: "48", ctrl: "8d", alt: "98" }],
      ["ArrowDown", { plain: "50", ctrl: "91", alt: "a0" }],
      ["ArrowLeft", { plain: "4b", ctrl: "73", alt: "9b" }],
      ["ArrowRight", { plain: "4d", ctrl: "74", alt: "9d" }],
      ["Home", { plain: "47", ctrl: "77", alt: "97" }],
      ["End", { plain: "4f", ctrl: "75", alt: "9f" }],
      ["PageUp", { plain: "49", ctrl: "84", alt: "99" }],
      ["PageDown", { plain: "51", ctrl: "76", alt: "a1" }],
      ["Insert", { plain: "52", ctrl: "92", alt: "a2" }],
      ["Delete", { plain: "53", ctrl: "93", alt: "a3" }],
    ];
    for (const [code, codes] of table) {
      for (const withModifiers of combinations) {
        const expected = chosen({ ...codes, shift: null }, withModifiers);
        assert.equal(strokeOf(code, code, withModifiers), expected, `${code} with "${withModifiers}"`);
      }
    }
  });

  test("the keypad without NumLock: the cursor keys, but nothing with Shift or Alt", () => {
    const table = [
      ["Numpad8", "ArrowUp", { plain: "48", ctrl: "8d" }],
      ["Numpad1", "End", { plain: "4f", ctrl: "75" }],
      ["NumpadDecimal", "Delete", { plain: "53", ctrl: "93" }],
      ["Numpad5", "Clear", { plain: "4c", ctrl: null }],
    ];
    for (const [code, key, codes] of table) {
      for (const withModifiers of combinations) {
        const expected = chosen({ ...codes, shift: null, alt: null }, withModifiers);
        assert.equal(strokeOf(code, key, withModifiers), expected, `${code} with "${withModifiers}"`);
      }
    }
  });

  test("Alt with the keys of the main block; Shift+Tab; Ctrl with a letter is the browser's", () => {
    const table = [
      ["KeyQ", "q", "a", "10"], ["KeyP", "p", "a", "19"], ["KeyA", "a", "a", "1e"], ["KeyL", "l", "a", "26"],
      ["KeyZ", "z", "a", "2c"], ["KeyM", "m", "a", "32"], ["KeyQ", "Q", "as", "10"], ["Digit1", "1", "a", "78"],
      ["Digit0", "0", "a", "81"], ["Minus", "-", "a", "82"], ["Equal", "=", "a", "83"], ["Tab", "Tab", "s", "f"],
      ["KeyQ", "q", "ca", null], ["KeyL", "l", "c", null], ["Enter", "Enter", "a", null],
    ];
    for (const [code, key, withModifiers, expected] of table) {
      assert.equal(strokeOf(code, key, withModifiers), expected, `${code} with "${withModifiers}"`);
    }
  });
});

describe("the key queue", () => {
  test("keys and texts come out in the order they went in", () => {
    const queue = new KeyQueue();
    queue.push(0x41);
    queue.pushText("12", byteOf);
    queue.push(0x4b << 8);
    queue.pushText("€", byteOf);
    queue.push(27);
    const keys = [];
    for (let key = queue.take(); key !== -1; key = queue.take()) keys.push(key);
    assert.deepEqual(keys, [0x41, 0x31, 0x32, 0x4b << 8, 27]);
    assert.equal(queue.waiting, false);
  });

  test("a paste of 1 MB is taken whole, a stretch per turn of the page", () => {
    const queue = new KeyQueue({ perTurn: 1024 });
    const size = 1 << 20;
    queue.pushText("7".repeat(size - 1) + "\n", byteOf);
    queue.push(0x41); // typed after the paste
    let taken = 0;
    let turns = 0;
    let last = null;
    for (;;) {
      let pasted = 0;
      for (let key = queue.take(); key !== -1; key = queue.take()) {
        if (key !== 0x41) ++pasted;
        ++taken;
        last = key;
      }
      assert.ok(pasted <= 1024, `${pasted} pasted keys in one turn`);
      if (!queue.waiting) break;
      assert.equal(queue.heldBack, true, "nothing more until the page has had its turn");
      queue.newTurn();
      ++turns;
    }
    assert.equal(taken, size + 1);
    assert.equal(last, 0x41);
    assert.equal(turns + 1, size / 1024, "turns of the page");
  });

  test("a long run of characters without a byte is skipped a stretch per turn as well", () => {
    const queue = new KeyQueue({ perTurn: 100 });
    queue.pushText("€".repeat(250) + "5", byteOf);
    const seen = [];
    for (let turn = 0; turn < 3; ++turn) {
      seen.push(queue.take());
      queue.newTurn();
    }
    assert.deepEqual(seen, [-1, -1, 0x35]);
  });

  test("single keys beyond the limit are dropped; a text is not counted as one", () => {
    const queue = new KeyQueue({ limit: 3 });
    assert.deepEqual([1, 2, 3, 4].map((key) => queue.push(key)), [true, true, true, false]);
    queue.pushText("xy", byteOf);
    assert.equal(queue.take(), 1);
    assert.equal(queue.push(5), true);
    const rest = [];
    for (let key = queue.take(); key !== -1; key = queue.take()) rest.push(key);
    assert.deepEqual(rest, [2, 3, 0x78, 0x79, 5]);
  });
});

describe("the link to a position", () => {
  test("a well-formed link: the position, in either order of its fields", () => {
    const eighteen = Array.from({ length: 18 }, (_, i) => (i * 7) % 100);
    const table = [
      ["#volkara&variant=k&numbers=3,4,5", { variant: "k", numbers: [3, 4, 5] }],
      ["#volkara&numbers=0,99&variant=x", { variant: "x", numbers: [0, 99] }],
      ["#volkara&variant=x&numbers=0,0", { variant: "x", numbers: [0, 0] }],
      [`#volkara&variant=k&numbers=${eighteen.join(",")}`, { variant: "k", numbers: eighteen }],
      // Percent-encoded, as some messaging apps rewrite links: decoded first.
      ["#volkara&variant=%6B&numbers=3,4,5", { variant: "k", numbers: [3, 4, 5] }],
      ["#volkara&variant=k&numbers=%33,4", { variant: "k", numbers: [3, 4] }],
      ["#volkara&variant=k&numbers=3%2C4", { variant: "k", numbers: [3, 4] }],
      ["#%76olkara&%76ariant=x&numbers=1%2c2", { variant: "x", numbers: [1, 2] }],
    ];
    for (const [link, position] of table) assert.deepEqual(readPositionLink(link), position, link);
  });

  test("no link at all, or a malformed one", () => {
    for (const fragment of ["", "#", "#title", "#volkaras&variant=k&numbers=3,4", "#Volkara&variant=k&numbers=3,4"]) {
      assert.equal(readPositionLink(fragment), null, fragment);
    }
    const nineteen = Array.from({ length: 19 }, () => "1").join(",");
    const malformed = [
      "#volkara", "#volkara&", "#volkara&variant=k", "#volkara&numbers=3,4", "#volkara&variant=K&numbers=3,4",
      "#volkara&variant=q&numbers=3,4", "#volkara&variant=&numbers=3,4", "#volkara&variant=k&numbers=3",
      `#volkara&variant=k&numbers=${nineteen}`, "#volkara&variant=k&numbers=3,100", "#volkara&variant=k&numbers=3,-1",
      "#volkara&variant=k&numbers=03,4", "#volkara&variant=k&numbers=3.5,4", "#volkara&variant=k&numbers=1e1,4",
      "#volkara&variant=k&numbers=3,,4", "#volkara&variant=k&numbers=3,4,", "#volkara&variant=k&numbers= 3,4",
      "#volkara&variant=k&numbers=%2033,4", "#volkara&variant=%6B%6B&numbers=3,4", "#volkara&variant=k&numbers=3%",
      "#volkara&variant=k&numbers=%E0%A4", "#volkara&variant=k%26numbers=3,4", "#volkara&variant=k&variant=x&numbers=3,4",
      "#volkara&variant=k&numbers=3,4&numbers=5,6", "#volkara&variant=k&numbers=3,4&strength=3",
      "#volkara&variant=k&numbers=3,4&", "#volkara&variant=k&numbers=%3Cimg%20src=x%20onerror=alert(1)%3E",
      "#volkara&variant=k&numbers=٣,٤",
    ];
    for (const link of malformed) assert.deepEqual(readPositionLink(link), { malformed: true }, link);
  });

  test("the keys of the analyser's position entry: variant, count and numbers, a line each", () => {
    const text = (keys) => keys.map((key) => (key === 13 ? "|" : String.fromCharCode(key))).join("");
    assert.equal(text(positionKeys({ variant: "k", numbers: [3, 4, 5] })), "23|3|4|5|");
    assert.equal(text(positionKeys({ variant: "x", numbers: [0, 99] })), "12|0|99|");
  });
});

describe("what the live region announces", () => {
  const blank = "";
  const screen = (rows) => Array.from({ length: 25 }, (_, i) => rows[i + 1] ?? " ".repeat(80));
  const question = "Gia to paixnIdi ...   patHste 1";

  test("each wait: the rows that say something new, once", () => {
    const heard = new Array(25).fill(blank);
    const first = screen({ 7: "   ╔═════╗", 8: "   ║ MORVELIS ║", 21: question });
    assert.deepEqual(newRows(first, heard, 0), ["MORVELIS", "Gia to paixnIdi ... patHste 1"]);
    assert.deepEqual(newRows(first, heard, 0), [], "the same screen again");
    const next = screen({ 7: "   ╔═════╗", 8: "   ║ MORVELIS ║", 21: "ApO 2 mExri 18? " });
    assert.deepEqual(newRows(next, heard, 0), ["ApO 2 mExri 18?"]);
    assert.deepEqual(newRows(screen({}), heard, 0), [], "rows going blank say nothing");
  });

  test("the echo of a line typed on the cursor's row is not announced; a new question there is", () => {
    const heard = new Array(25).fill(blank);
    const line = (text) => screen({ 21: text });
    newRows(line("ApO 2 mExri 18? "), heard, 21);
    assert.deepEqual(newRows(line("ApO 2 mExri 18? 1"), heard, 21), []);
    assert.deepEqual(newRows(line("ApO 2 mExri 18? 12"), heard, 21), []);
    assert.deepEqual(newRows(line("ApO 2 mExri 18? 1"), heard, 21), [], "Backspace");
    assert.deepEqual(newRows(line("ApO 2 mExri 18? "), heard, 21), [], "the same question after a refused answer");
    assert.deepEqual(newRows(line("AlliVs patHste 2"), heard, 21), ["AlliVs patHste 2"]);
    // Away from the cursor, a row that grows is news.
    assert.deepEqual(newRows(screen({ 21: "AlliVs patHste 2", 22: "TElos" }), heard, 0), ["TElos"]);
    assert.deepEqual(newRows(screen({ 21: "AlliVs patHste 2", 22: "TElos paixnidioY" }), heard, 0), ["TElos paixnidioY"]);
  });
});

describe("the match screen heard as the game", () => {
  // A match screen: the banner, the board of `values` (inverse), the credit line, and
  // `cells`: [row, column, text, inverse?] written over it; the question on row 21.
  function matchScreen(values, cells = [], question = "DVste ton ariumO poy uElete na antikatastHsete ?") {
    const rows = Array.from({ length: 25 }, () => " ".repeat(80).split(""));
    const attributes = Array.from({ length: 25 }, () => new Array(80).fill(0x07));
    const put = (row, column, text, inverse) => [...text].forEach((ch, i) => {
      rows[row - 1][column - 1 + i] = ch;
      attributes[row - 1][column - 1 + i] = inverse ? 0x70 : 0x07;
    });
    put(1, 1, "O paIkths poy ua paIjei teleytaIos XaNEI".padEnd(80), true);
    values.forEach((value, i) => put(i + 2, 40, String(value).padStart(2), true));
    put(values.length + 2, 1, "MORVELIS".padEnd(80), true);
    for (const [row, column, text, inverse] of cells) put(row, column, text, inverse);
    put(21, 1, question, false);
    return { rows: rows.map((row) => row.join("")), attribute: (r, c) => attributes[r - 1][c - 1], cursorRow: 21 };
  }
  const text = (lines) => lines.map((parts) => parts.map((part) => (typeof part === "string" ? part : part.join(" / "))).join("")).join("\n");
  const none = () => [];

  test("the end-game listing of the variant x: the good move is the inverse value", () => {
    const table = [
      // 5, 1, 0: the 5 becomes 0 (inverse); the others show "  -".
      [[5, 1, 0], [[2, 35, " 0", true], [2, 37, "-"], [3, 35, "  -"], [4, 35, "  -"]], "5 se 0", "1, 0"],
      // 1, 1, 0, 1: an odd count of ones, every number in the normal colours: none good.
      [[1, 1, 0, 1], [[2, 35, " 1-"], [3, 35, " 1-"], [4, 35, " 0-"], [5, 35, " 1-"]], "KamIa kalH kInhsh", "1, 1, 0, 1"],
      // 1, 1, 0: the ones become 0; the 0 shows 1 in the normal colours.
      [[1, 1, 0], [[2, 35, " 0", true], [2, 37, "-"], [3, 35, " 0", true], [3, 37, "-"], [4, 35, " 1-"]], "1 se 0, 1 se 0", "0"],
    ];
    for (const [values, listing, good, bad] of table) {
      const heading = [[2, 24, "AnAlysh:", true], [3, 13, "EPITREPTeS KINhSEIS"], [3, 49, "APAGOREYMeNES KINhSEIS"]];
      const said = text(createGameSpeech().settle(matchScreen(values, [...heading, ...listing]), 0, none));
      assert.match(said, new RegExp(`EPITREPTeS KINhSEIS: ${good}\\. APAGOREYMeNES KINhSEIS: ${bad}\\.`), said);
    }
  });

  test("the end of a strong match, its screen scrolled up a row by the closing prompt, heard whole", () => {
    const speech = createGameSpeech();
    speech.settle(matchScreen([9, 6, 5, 1]), 0, none);
    const ended = matchScreen([0, 0, 1, 0], [[5, 72, " P", false], [5, 74, "  1 ", true],
      [21, 1, "SYGXARHThRIA!!   KerdIsate.  PlHuos kinHsevn poy kAmate: 4 ", true],
      [22, 1, "Den zhtHsate oYte mia anAlysh.", true], [23, 1, "Paizete polY dynatO paixnIdi.", true],
      [24, 1, "PatHste Ena koympI gia synExish.", true]], "");
    // Row 1 scrolled away: every row a row higher, row 25 blank.
    const scrolled = { rows: [...ended.rows.slice(1), " ".repeat(80)], attribute: (r, c) => (r === 25 ? 7 : ended.attribute(r + 1, c)), cursorRow: 0 };
    const said = text(speech.settle(scrolled, 1, () => ["3", "rows read as they stand"]));
    assert.match(said, /AriumoI \/ Numbers: 0, 0, 1, 0\./);
    assert.match(said, /KerdIsate\. PlHuos kinHsevn poy kAmate: 4\nDen zhtHsate oYte mia anAlysh\.\nPaizete polY dynatO paixnIdi\.\nPatHste Ena koympI gia synExish\./);
    assert.doesNotMatch(said, /Den gInetai|rows read/, "the end's tone is no refusal; the match screen is read as one");
  });

  test("the moves since the last question, the same number moved by both included", () => {
    const speech = createGameSpeech();
    assert.match(text(speech.settle(matchScreen([9, 6, 5]), 0, none)), /AriumoI \/ Numbers: 9, 6, 5\./);
    // The player named the 9 (its value away on the marker) ...
    speech.settle(matchScreen([9, 6, 5], [[2, 40, "  "], [2, 72, " P", false], [2, 74, "  9 ", true]],
      "DVste ton ariumO, o opoIos antikauistA ton 9 kai poy prEpei na eInai"), 0, none);
    // ... made it 7, and the computer made the 7 a 3: its marker holds the 7.
    const said = text(speech.settle(matchScreen([3, 6, 5], [[2, 4, " 7 ", true], [2, 7, "C"]]), 0, none));
    assert.match(said, /EseIs \/ You: 9 se 7 \(ariumOs 1\)\. O ypologistHs \/ The computer: 7 se 3 \(ariumOs 1\)\./);
    assert.doesNotMatch(said, /O paIkths poy ua paIjei/, "the banner once a match");
    // The same screen again says nothing; a refusal says so and the question.
    assert.deepEqual(speech.settle(matchScreen([3, 6, 5], [[2, 4, " 7 ", true], [2, 7, "C"]]), 0, none), []);
    const refused = text(speech.settle(matchScreen([3, 6, 5], [[2, 4, " 7 ", true], [2, 7, "C"]]), 2, none));
    assert.equal(refused, "Den gInetai dektO, 2 forEs. / Not accepted, 2 times.\nDVste ton ariumO poy uElete na antikatastHsete ?");
  });
});

describe("the magnified rows", () => {
  test("the rows wanted, from their first to their last character, wrapped at blanks", () => {
    const rows = Array.from({ length: 25 }, () => " ".repeat(80));
    rows[2] = "    4 C                                 2".padEnd(80);
    rows[20] = "DVste ton ariumO poy uElete na antikatastHsete ?".padEnd(80);
    rows[21] = "An uElete    anAlysh   dVste A".padEnd(80);
    rows[22] = "x".repeat(50).padEnd(80);
    const table = [
      // [columns, rows wanted, lines as [row, first, last]]
      [80, [3, 21, 22, 23, 24], [[3, 5, 41], [21, 1, 48], [22, 1, 30], [23, 1, 50]]],
      [31, [21], [[21, 1, 30], [21, 32, 48]]], // at the blank after "na"
      [40, [22], [[22, 1, 30]]],
      [20, [23], [[23, 1, 20], [23, 21, 40], [23, 41, 50]]], // no blank: cut at the width
      [40, [24, 25], []],
    ];
    for (const [columns, wanted, lines] of table) {
      assert.deepEqual(stripLines(rows, wanted, columns), lines, `${columns} columns, rows ${wanted}`);
    }
  });

  test("a whole number of device pixels a dot, lines of 12 to 24 CSS px where the width allows", () => {
    const table = [
      // [strip width in device pixels, device pixels per CSS pixel, scale, columns]
      [1070, 2.625, 3, 39], [1146, 3, 4, 31], [704, 2, 2, 39], [624, 2, 2, 34], [1682, 2.625, 3, 62], [200, 1, 1, 22],
    ];
    for (const [width, ratio, scale, columns] of table) {
      assert.deepEqual(stripScale(width, ratio), { scale, columns }, `${width} at ${ratio}`);
    }
  });
});
