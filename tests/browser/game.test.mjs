// SPDX-License-Identifier: MIT
// The browser edition as a player meets it in Debian's chromium: the title screen and
// the help pages, the example match with its tone, its slide and its analysis, a typed
// Greek letter, the blink, the ends, and the hand-over to the analyser.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { TICK_MS, TONE_HZ, TONE_SECONDS, playToWhoMovesFirst, typeSetup, useSite } from "./support/site.mjs";
import { ENDED_LINE as ENDED, MENU_OFFER, MOVE_QUESTION, REPLACEMENT_QUESTION, TITLE_PROMPT } from "./support/texts.mjs";

const at = (column, text) => " ".repeat(column - 1) + text;
const padded = (text) => text.padEnd(80, " ");

const { open } = useSite();

// The start menu's line input: the title screen, then any key.
async function openAtStartMenu(options) {
  const game = await open(options);
  await game.waitForRow(22, TITLE_PROMPT);
  await game.press("x");
  await game.waitForText(MENU_OFFER);
  return game;
}

function ticksBetween(origin, from, to) {
  return Math.floor((to - origin) / TICK_MS) - Math.floor((from - origin) / TICK_MS);
}

describe("the front screens", () => {
  test("the title screen's rows, its box drawn without gaps", async () => {
    const game = await open();
    await game.waitForRow(22, TITLE_PROMPT);
    const rows = await game.rows();
    assert.equal(rows.length, 25);
    const expected = new Map([
      [1, "GREEK LANGUAGE"],
      [3, at(16, "ELLHNIKo ALFaBHTO:  abgdezhuiklmnjoprstyfxcv")],
      [4, at(36, "ABGDEZHUIKLMNJOPRSTYFXCV")],
      [7, at(20, "╔" + "═".repeat(36) + "╗")],
      [8, at(20, "║" + " ".repeat(14) + "MORVELIS" + " ".repeat(14) + "║")],
      [9, at(20, "╚" + "═".repeat(36) + "╝")],
      [20, at(25, "Gia odhgIes patHste <ENTER>.")],
      [22, at(17, TITLE_PROMPT)],
    ]);
    for (let r = 1; r <= 25; ++r) {
      if (r === 15) assert.match(rows[r - 1], /^MORVELIS {2}- {2}to paixnIdi toy Nim/);
      else assert.equal(rows[r - 1], padded(expected.get(r) ?? ""), `row ${r}`);
    }
    // The canvas: each scan line of row 7 that the corner's glyph lights runs on through
    // every pixel of the 37 cells to the other corner, the ninth columns included.
    const runs = await game.page.evaluate(() => {
      // The dots of row 7, each read from its first device pixel of what the canvas shows.
      const shown = document.getElementById("screen");
      const canvas = new OffscreenCanvas(shown.width, shown.height);
      canvas.getContext("2d").drawImage(shown, 0, 0);
      const scale = canvas.width / 720;
      const data = canvas.getContext("2d").getImageData(0, 6 * 16 * scale, canvas.width, 16 * scale).data;
      const lit = (x, y) => data[4 * (y * scale * canvas.width + x * scale)] === 0xaa;
      const lines = [];
      for (let y = 0; y < 16; ++y) {
        if (!lit(19 * 9 + 8, y)) continue; // the corner's ninth column
        let x = 19 * 9 + 8;
        while (lit(x, y)) ++x;
        lines.push(x - (19 * 9 + 8));
      }
      return lines;
    });
    assert.equal(runs.length, 2, "the double line's two scan lines");
    // From the corner's ninth column to the last lit pixel of the other corner.
    for (const run of runs) assert.ok(run >= 36 * 9 + 1, `a scan line of ${run} pixels`);
  });

  test("the four help pages, the way back with -, and on to the start menu", async () => {
    const game = await open();
    await game.waitForRow(22, TITLE_PROMPT);
    const steps = [
      ["Enter", "SelIda  1/4"], ["x", "SelIda  2/4"], ["x", "SelIda  3/4"], ["-", "SelIda  2/4"],
      ["ArrowUp", "SelIda  3/4"], ["x", "SelIda  4/4"],
    ];
    for (const [key, page] of steps) {
      await game.press(key);
      await game.waitForRow(1, page);
    }
    await game.press("x");
    await game.waitForText(MENU_OFFER);
  });
});

describe("the example match", () => {
  test("a refused key, the player's slide, the computer's answer and the analysis", async () => {
    const game = await open();
    await playToWhoMovesFirst(game);

    // "3" is no answer to who moves first: exactly one tone, the beeper's.
    await game.press("3");
    await game.page.waitForFunction(() => window.morvelisRecord.tones.some((t) => t.stop !== null));
    await game.page.waitForTimeout(300);
    const { tones } = await game.record();
    assert.equal(tones.length, 1);
    assert.equal(tones[0].type, "square");
    assert.ok(Math.abs(tones[0].frequency - TONE_HZ) < 0.01, `${tones[0].frequency} Hz`);
    assert.ok(Math.abs(tones[0].stop - tones[0].start - TONE_SECONDS) < 1e-6, "144 periods of the player clock");

    await game.press("1");
    await game.waitForRow(21, MOVE_QUESTION);
    // The cursor stands after the question; nothing else blinks yet.
    const cursorCell = `21,${MOVE_QUESTION.length + 2}`;
    assert.deepEqual(await game.blinkingCells(), [cursorCell]);
    const presentsBefore = (await game.record()).presents.length;
    await game.typeLine("5");
    await game.waitForRow(21, REPLACEMENT_QUESTION);
    // The marker has slid over the board's 5 out to columns 71-77.
    assert.equal(await game.row(4), padded(at(71, "  P  5 ")));

    // The marker's " P" blinks: its P, in column 73 of row 4, and the cursor after the
    // new question's second row.
    const secondRow = (await game.row(22)).trimEnd();
    assert.deepEqual(await game.blinkingCells(), [`22,${secondRow.length + 2}`, "4,73"]);

    // The slide: from the frame that begins its first pause to the frame after its last,
    // 35 tick boundaries are crossed, and it lasts 35 ticks within one.
    const { presents, keydowns } = await game.record();
    const enter = keydowns.filter((k) => k.key === "Enter").at(-1).at;
    const slide = presents.slice(presentsBefore).filter((p) => p.at > enter);
    const last = slide.findIndex((p) => p.rows[20].startsWith(REPLACEMENT_QUESTION));
    const origin = await game.origin();
    assert.equal(ticksBetween(origin, slide[0].at, slide[last].at), 35);
    const ticks = (slide[last].at - slide[0].at) / TICK_MS;
    assert.ok(ticks > 34 && ticks < 36, `${ticks} ticks`);

    await game.typeLine("1");
    // 3, 4, 1 has nim-sum 6: the computer takes 4 down to 2 and leaves 3, 2, 1.
    await game.waitForRow(3, " 4 C ");
    await game.waitForRow(21, MOVE_QUESTION);
    const rows = await game.rows();
    assert.deepEqual([2, 3, 4].map((r) => rows[r - 1].slice(39, 42)), [" 3 ", " 2 ", " 1 "]);
    assert.equal(rows[2].slice(3, 8), " 4 C ");

    await game.typeLine("A");
    await game.waitForRow(2, "AnAlysh:");
    const analysis = await game.rows();
    // A lost position: no good move, every number may stay as it is or go lower.
    assert.deepEqual(analysis.slice(1, 4).map((row) => row.trimEnd()), [
      at(24, "AnAlysh:         3 ->  3"),
      "    4 C     EPITREPTeS KINhSEIS         2 ->  2 APAGOREYMeNES KINhSEIS",
      at(41, "1 ->  1"),
    ]);
  });
});

describe("the blink", () => {
  // The page hands the blinking characters' and the cursor's canvases to a worker where
  // it can; where it cannot, it blinks them itself, alike.
  const browsers = [
    ["without canvases a worker may draw on", "delete HTMLCanvasElement.prototype.transferControlToOffscreen;"],
    ["where module workers are refused", `const PageWorker = Worker;
      window.Worker = function (url, options) {
        if (options?.type === "module") throw new TypeError("no module workers");
        return new PageWorker(url, options);
      };`],
  ];
  for (const [name, source] of browsers) {
    test(`${name}, the page blinks the marker and the cursor itself`, async () => {
      const prepare = async (cdp) => {
        await cdp.send("Page.enable");
        await cdp.send("Page.addScriptToEvaluateOnNewDocument", { source });
      };
      const game = await open({ prepare });
      await playToWhoMovesFirst(game);
      await game.press("1");
      await game.waitForRow(21, MOVE_QUESTION);
      await game.typeLine("5");
      await game.waitForRow(21, REPLACEMENT_QUESTION);
      assert.ok(await game.page.$eval("#blink", (canvas) => canvas.getContext("2d") !== null), "drawn on in the page");
      const secondRow = (await game.row(22)).trimEnd();
      assert.deepEqual(await game.blinkingCells(), [`22,${secondRow.length + 2}`, "4,73"]);
      await game.close();
    });
  }
});

describe("numbers typed in the page", () => {
  test("decimal, exponent and hexadecimal forms are read as on the terminal", async () => {
    const game = await openAtStartMenu();
    const typed = [["99.4", 99], ["1.5", 2], ["0.5", 0], ["&H3F", 63], ["1E1", 10], ["2.5e0", 2]];
    await typeSetup(game, typed.map(([text]) => text));
    const rows = await game.rows();
    const board = typed.map((_, i) => Number(rows[1 + i].slice(38, 42)));
    assert.deepEqual(board, typed.map(([, value]) => value));
  });
});

describe("the beeper", () => {
  test("tones queued by keys in a row play back to back, without gaps", async () => {
    const game = await open();
    await playToWhoMovesFirst(game);
    await game.press("3", "4", "5");
    await game.page.waitForFunction(() => window.morvelisRecord.tones.filter((t) => t.stop !== null).length === 3);
    const { tones } = await game.record();
    assert.equal(tones.length, 3);
    for (let i = 1; i < 3; ++i) assert.equal(tones[i].start, tones[i - 1].stop, `tone ${i + 1} starts where tone ${i} stops`);
  });
});

describe("a Greek keyboard layout", () => {
  test("Greek letters arrive as their code page 737 bytes", async () => {
    const game = await open();
    await playToWhoMovesFirst(game);
    await game.press("1");
    await game.waitForRow(23, "An uElete nEo paixnIdi dVste Ν");
    // α is echoed by the line input as itself; Esc clears the line again.
    await game.typeCharacter("α", "KeyA");
    await game.waitForRow(21, MOVE_QUESTION + " α");
    await game.press("Escape");
    await game.page.waitForFunction(
      (q) => document.querySelectorAll("#rows > div")[20].textContent.trimEnd() === q, MOVE_QUESTION);
    // Ν (capital nu, byte 0x8C) asks for a new game: the replay menu.
    await game.typeCharacter("Ν", "KeyN");
    await game.press("Enter");
    await game.waitForRow(22, "Gia nEa afethrIa patHste 2");
  });
});

describe("keys as the PC's keyboard gives them", () => {
  test("a table of keys and what the program takes: a byte, or 0 and a scan code", async () => {
    const game = await openAtStartMenu();
    const scan = (code) => code << 8;
    // [how it is pressed, the keystroke the program takes, or null: the browser's key]
    const table = [
      ["ArrowUp", scan(0x48)], ["Home", scan(0x47)], ["Delete", scan(0x53)], ["PageDown", scan(0x51)],
      ["F1", scan(0x3b)], ["F10", scan(0x44)], ["F11", scan(0x85)], ["F12", scan(0x86)], ["Shift+F1", scan(0x54)],
      ["Control+ArrowLeft", scan(0x73)], ["Control+ArrowRight", scan(0x74)], ["Control+End", scan(0x75)],
      ["Control+PageDown", scan(0x76)], ["Control+Home", scan(0x77)], ["Control+PageUp", scan(0x84)],
      ["Alt+q", scan(0x10)], ["Alt+a", scan(0x1e)], ["Alt+m", scan(0x32)], ["Alt+1", scan(0x78)], ["Alt+0", scan(0x81)],
      ["Shift+Tab", scan(0x0f)], ["Tab", 9], ["Backspace", 8], ["Escape", 27], [["5", "Numpad5"], 0x35],
      [["Home", "Numpad7"], scan(0x47)], [["Clear", "Numpad5"], scan(0x4c)], [["End", "Numpad1"], scan(0x4f)],
      [["ω", "KeyV"], 0xe0], [["ά", "KeyA"], 0xe1], [["Ν", "KeyN"], 0x8c],
      ["Control+l", null], ["Control+Shift+i", null],
      // With the modifiers together, as the PC decides: Alt before Ctrl before Shift.
      ["Alt+ArrowUp", scan(0x98)], ["Alt+ArrowLeft", scan(0x9b)], ["Control+Alt+Delete", scan(0xa3)],
      ["Control+F1", scan(0x5e)], ["Alt+F2", scan(0x69)], ["Control+Alt+F3", scan(0x6a)], ["Control+Shift+F12", scan(0x8a)],
      ["Shift+ArrowUp", null],
    ];
    const expected = [];
    const before = (await game.record()).taken.length;
    for (const [how, stroke] of table) {
      if (Array.isArray(how)) {
        const [key, code] = how;
        if ([...key].length === 1) await game.typeCharacter(key, code);
        else await game.pressKeyOn(key, code);
      } else {
        await game.press(how);
      }
      if (stroke !== null) expected.push(stroke);
    }
    await game.press("z");
    await game.page.waitForFunction(() => window.morvelisRecord.taken.includes(0x7a));
    const { taken: all, unhandled } = await game.record();
    const taken = all.slice(before);
    const hex = (list) => list.map((k) => (k > 0xff ? `0 ${(k >> 8).toString(16)}` : k.toString(16)));
    assert.deepEqual(hex(taken), hex([...expected, 0x7a]));
    // The browser's own shortcuts stay the browser's; F-keys reach both.
    assert.deepEqual(unhandled.filter((k) => !["Control", "Shift", "Alt"].includes(k)),
      ["F1", "F10", "F11", "F12", "F1", "l", "i", "F1", "F2", "F3", "F12", "ArrowUp"]);
  });
});

describe("the ends", () => {
  for (const [name, breakKey] of [["Ctrl+Break", "Control+Pause"], ["Ctrl+C", "Control+c"]]) {
    test(`${name} and a key end the program; the last screen stays`, async () => {
      const game = await open();
      await game.waitForRow(22, TITLE_PROMPT);
      const title = await game.rows();
      await game.press(breakKey);
      await game.page.waitForTimeout(100);
      assert.equal(await game.state(), "running", "the break alone is only noted");
      await game.press("x");
      await game.page.waitForFunction(() => window.morvelisPage.state === "ended");
      assert.deepEqual(await game.rows(), title);
      assert.equal(await game.status(), ENDED);
    });
  }

  test("Ctrl+C with text of the page selected copies instead", async () => {
    const game = await open();
    await game.waitForRow(22, TITLE_PROMPT);
    await game.page.evaluate(() => window.getSelection().selectAllChildren(document.querySelector("#rows > div")));
    await game.press("Control+c", "Enter");
    await game.waitForRow(1, "SelIda  1/4");
    assert.equal(await game.state(), "running");
  });
});

describe("the hand-over", () => {
  test('"1" at the start menu replaces the game with the analyser in the same page', async () => {
    const game = await openAtStartMenu();
    await game.typeLine("1");
    await game.waitForRow(1, "ANaLYSH OPOIASDhPOTE UeSHS");
    assert.equal(await game.page.evaluate(() => window.morvelisPage.program), "startVolkara");
    // Its own screen, not the game's start menu.
    assert.ok(!(await game.rows()).some((row) => row.includes(MENU_OFFER)));
    // The analyser reads the keys now, and ends as the game does.
    await game.press("2");
    await game.waitForText("ApO 1 mExri 18?");
    await game.press("Control+Pause", "x");
    await game.page.waitForFunction(() => window.morvelisPage.state === "ended");
    assert.equal(await game.status(), ENDED);
  });

  const failures = [
    ["cannot be loaded: the error report of code 53", { block: ["volkara.wasm"] }, 53],
    ["is no program: the error report of code 75", { replace: { "volkara.wasm": "not a program" } }, 75],
  ];
  for (const [what, options, code] of failures) {
    test(`when the analyser ${what}`, async () => {
      const game = await openAtStartMenu(options);
      await game.typeLine("1");
      await game.waitForText(`Error ${code}  at pgm-ctr:`);
      await game.page.waitForFunction(() => window.morvelisPage.state === "ended");
      assert.equal(await game.status(), ENDED);
      assert.equal(await game.page.evaluate(() => window.morvelisPage.program), "startMorvelis");
    });
  }
});
