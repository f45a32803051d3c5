// SPDX-License-Identifier: MIT
// The page's rules that need no browser, on the modules of web/ as the site ships them:
// typed text as code page 737 keys, the key queue with a long paste, the link to a
// position, and what the live region announces.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { join } from "node:path";
import { siteDir } from "./support/site.mjs";

const { KeyQueue, characterBytes } = await import(join(siteDir, "keyboard.js"));
const { positionKeys, readPositionLink } = await import(join(siteDir, "position_link.js"));
const { newRows } = await import(join(siteDir, "announcer.js"));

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
      "#volkara&variant=k&numbers=%33,4", "#volkara&variant=k&numbers=3%2C4", "#volkara&variant=k&variant=x&numbers=3,4",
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
