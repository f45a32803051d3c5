// SPDX-License-Identifier: MIT
// A phone held upright, and turned with its keyboard open, in Debian's chromium: the
// screen fills the width from the top, its rows drawn alike to the device pixel, the
// question's rows magnified to a readable height, and the key row whole at every width.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { PHONE, playToWhoMovesFirst, useSite } from "./support/site.mjs";
import { MOVE_QUESTION, TITLE_PROMPT } from "./support/texts.mjs";

const { open } = useSite();

const PORTRAIT = [
  ["412x915 at 2.625", PHONE],
  ["390x844 at 3", { ...PHONE, viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 }],
  ["360x640 at 2", { ...PHONE, viewport: { width: 360, height: 640 }, deviceScaleFactor: 2 }],
];

// Where the screen and the strip lie (CSS pixels), the canvas's size, and the strip's
// lines, once the page has fitted itself (the key row appearing fits it again).
async function layout(game) {
  await game.settled();
  return game.page.evaluate(() => {
    const box = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
    const strip = document.getElementById("strip");
    return {
      screen: box("screen"), strip: box("strip"), stripHidden: strip.hidden,
      stripRows: strip.dataset.rows ? strip.dataset.rows.split(",").map(Number) : [],
      canvas: { width: document.getElementById("screen").width, height: document.getElementById("screen").height },
      viewport: { width: visualViewport.width, height: visualViewport.height }, ratio: devicePixelRatio,
    };
  });
}

// The strokes (runs of lit pixels, [start, length]) met going down the shown canvas at
// dot column `x` of the screen, from row `first` to row `last` (from 1), and going across
// at dot line `y` from column `left` to column `right`, in device pixels.
function strokes(game, { x, first, last, y, left, right }) {
  return game.page.evaluate(([x, first, last, y, left, right]) => {
    const shown = document.getElementById("screen");
    const canvas = new OffscreenCanvas(shown.width, shown.height);
    const context = canvas.getContext("2d");
    context.drawImage(shown, 0, 0);
    const [across, down] = [shown.width / 720, shown.height / 400];
    const runs = (data, step) => {
      const found = [];
      let start = -1;
      for (let i = 0; i <= data.length / 4; ++i) {
        const lit = i < data.length / 4 && data[4 * i] > 0x80;
        if (lit && start < 0) start = i;
        if (!lit && start >= 0) {
          found.push([start * step, i - start]);
          start = -1;
        }
      }
      return found;
    };
    const top = Math.round((first - 1) * 16 * down);
    const column = context.getImageData(Math.floor(x * across), top, 1, Math.round(last * 16 * down) - top).data;
    const from = Math.round((left - 1) * 9 * across);
    const line = context.getImageData(from, Math.floor(y * down), Math.round(right * 9 * across) - from, 1).data;
    return { down: runs(column, 1), across: runs(line, 1), rowHeight: 16 * down };
  }, [x, first, last, y, left, right]);
}

describe("a phone held upright", () => {
  test("the screen fills the width from the top; the title box's lines alike to the device pixel", async () => {
    for (const [where, device] of PORTRAIT) {
      const game = await open({ device });
      await game.waitForRow(22, TITLE_PROMPT);
      const { screen, canvas, viewport, ratio } = await layout(game);
      assert.ok(screen.width >= 0.95 * viewport.width, `${where}: ${screen.width} of ${viewport.width} CSS px wide`);
      assert.ok(Math.abs(screen.top) < 0.01, `${where}: the screen starts at ${screen.top}`);
      assert.ok(Math.abs(screen.width * ratio - canvas.width) < 0.5, `${where}: a device pixel a canvas pixel`);
      // Down through column 30 of the box (rows 7 to 9): two strokes of its top line, two
      // of its bottom, each as tall as the others, two rows apart exactly.
      const { down, rowHeight } = await strokes(game, { x: 29 * 9 + 4, first: 7, last: 9, y: 7 * 16 + 8, left: 20, right: 20 });
      const { across: right } = await strokes(game, { x: 0, first: 1, last: 1, y: 7 * 16 + 8, left: 57, right: 57 });
      const across = [...(await strokes(game, { x: 0, first: 1, last: 1, y: 7 * 16 + 8, left: 20, right: 20 })).across, ...right];
      assert.equal(down.length, 4, `${where}: ${JSON.stringify(down)}`);
      assert.ok(Number.isInteger(rowHeight), `${where}: rows of ${rowHeight} device pixels`);
      assert.deepEqual(new Set(down.map(([, length]) => length)).size, 1, `${where}: strokes ${JSON.stringify(down)}`);
      assert.equal(down[2][0] - down[0][0], 2 * rowHeight, `${where}: row 9 drawn as row 7`);
      assert.equal(down[3][0] - down[1][0], 2 * rowHeight, `${where}: row 9 drawn as row 7`);
      // Across row 8: the box's two double side lines, each stroke within a device pixel
      // of the others' width.
      assert.equal(across.length, 4, `${where}: ${JSON.stringify(across)}`);
      const widths = across.map(([, length]) => length);
      assert.ok(Math.max(...widths) - Math.min(...widths) <= 1, `${where}: side strokes ${widths}`);
      await game.close();
    }
  });

  test("the question's rows magnified under the key row, at least 9 CSS px a line", async () => {
    for (const [where, device] of PORTRAIT) {
      const game = await open({ device });
      await playToWhoMovesFirst(game);
      await game.press("1");
      await game.waitForRow(21, MOVE_QUESTION);
      const { strip, stripHidden, stripRows, viewport } = await layout(game);
      const keys = await game.page.locator("#keys").boundingBox();
      assert.equal(stripHidden, false, where);
      assert.deepEqual([...new Set(stripRows)], [21, 22, 23], `${where}: the rows shown`);
      const lineHeight = strip.height / stripRows.length;
      assert.ok(lineHeight >= 9, `${where}: lines of ${lineHeight} CSS px`);
      assert.ok(strip.top >= keys.y + keys.height && strip.bottom <= viewport.height, `${where}: under the key row`);
      assert.ok(strip.left >= 0 && strip.right <= viewport.width, `${where}: within the width`);
      await game.close();
    }
  });

  test("turned, with the device's keyboard open: the question's rows beside the screen, readable", async () => {
    const game = await open({ device: { ...PHONE, viewport: { width: 915, height: 247 } } });
    await game.waitForRow(22, TITLE_PROMPT);
    const { screen, strip, stripRows, viewport } = await layout(game);
    assert.deepEqual(stripRows, [22], "the title's question");
    assert.ok(strip.height / stripRows.length >= 9, `a line of ${strip.height} CSS px`);
    assert.ok(strip.left >= screen.right && strip.right <= viewport.width && strip.bottom <= viewport.height);
    await game.close();
  });

  test("the key row whole at every width from 320 px; a tap's highlight ends with the tap", async () => {
    for (const width of [320, 360, 390, 412]) {
      const game = await open({ device: { ...PHONE, viewport: { width, height: 700 } } });
      await game.waitForRow(22, TITLE_PROMPT);
      const boxes = await game.page.$$eval("#keys button", (buttons) => buttons.map((b) => b.getBoundingClientRect().toJSON()));
      assert.equal(boxes.length, 18);
      for (const box of boxes) {
        assert.ok(box.left >= 0 && box.right <= width + 0.01 && box.bottom <= 700 && box.width >= 20,
          `${width} px: a key at ${box.left}-${box.right}`);
      }
      await game.close();
    }
    const game = await open({ device: PHONE });
    await game.waitForRow(22, TITLE_PROMPT);
    await game.tap("Esc");
    const looks = await game.page.evaluate(() => {
      const button = document.querySelector('#keys button[data-key="27"]');
      const style = getComputedStyle(button);
      return { background: style.backgroundColor, outline: style.outlineStyle };
    });
    assert.deepEqual(looks, { background: "rgb(34, 34, 34)", outline: "none" });

    // The device's keyboard open: the keyboard key says so, the screen is not framed.
    await game.tapScreen();
    const open_ = await game.page.evaluate(() => ({
      pressed: document.querySelector('#keys button[data-key="keyboard"]').getAttribute("aria-pressed"),
      frame: getComputedStyle(document.getElementById("console")).outlineStyle,
    }));
    assert.deepEqual(open_, { pressed: "true", frame: "none" });
    await game.close();
  });
});
