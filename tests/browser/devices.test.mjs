// SPDX-License-Identifier: MIT
// The browser edition beyond a desktop with a keyboard, in Debian's chromium: the screen
// fitted to phones, tablets and desktops at any device pixel ratio, a match played by
// touch and a virtual keyboard, paste, what a screen reader is told, the site installed
// and offline and its next version, and the link that opens the analyser at a position.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { DESKTOP, PHONE, typeSetup, until, useSite } from "./support/site.mjs";
import {
  ANALYSER_BANNER, COUNT_QUESTION, MALFORMED_LINK_LINE as MALFORMED_LINK, MENU_OFFER, MOVE_QUESTION, NUMBER_QUESTION,
  REPLACEMENT_QUESTION, TITLE_PROMPT, VARIANT_QUESTION, WHO_FIRST,
} from "./support/texts.mjs";

const shared = useSite();
const { open } = shared;

// The board's values, rows 2 to count + 1, columns 40 and 41.
async function board(game, count) {
  const rows = await game.rows();
  return rows.slice(1, count + 1).map((row) => Number(row.slice(38, 42)));
}

// Where the screen and the key row lie, in CSS pixels, and the scale of the dots.
async function layout(game) {
  await game.settled();
  return game.page.evaluate(() => {
    const box = (id) => {
      const r = document.getElementById(id).getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
    };
    const canvas = document.getElementById("screen");
    return {
      screen: box("screen"), keys: box("keys"), keysHidden: document.getElementById("keys").hidden,
      viewport: { width: visualViewport.width, height: visualViewport.height },
      scale: canvas.width / 720, canvasWidth: canvas.width, canvasHeight: canvas.height, ratio: devicePixelRatio,
      overflow: document.documentElement.scrollWidth > document.documentElement.clientWidth ||
        document.documentElement.scrollHeight > document.documentElement.clientHeight,
    };
  });
}

function assertFits(where, { screen, keys, keysHidden, viewport, scale, canvasWidth, canvasHeight, ratio, overflow }, touch) {
  assert.ok(screen.left >= 0 && Math.abs(screen.top) < 0.01, `${where}: the screen starts at ${screen.left}, ${screen.top}`);
  assert.ok(screen.right <= viewport.width + 0.01 && screen.bottom <= viewport.height + 0.01,
    `${where}: the screen ends at ${screen.right}, ${screen.bottom} in ${viewport.width}x${viewport.height}`);
  assert.equal(overflow, false, `${where}: nothing to scroll`);
  assert.ok(Math.abs(screen.width * ratio - canvasWidth) < 0.1, `${where}: ${screen.width} CSS pixels wide`);
  const room = { width: viewport.width * ratio, height: viewport.height * ratio - (keysHidden ? 0 : keys.height * ratio) };
  // Every scan line a whole number of device pixels tall.
  const down = canvasHeight / 400;
  assert.ok(Number.isInteger(down) && down >= 1, `${where}: ${down} device pixels a scan line`);
  if (Number.isInteger(scale)) {
    // The most whole device pixels per dot that fit beside the key row and the status line.
    assert.equal(scale, down, `${where}: square dots`);
    assert.ok(720 * (scale + 1) > room.width || 400 * (scale + 1) > room.height, `${where}: a scale of ${scale + 1} would fit too`);
  } else {
    // Where they would leave the width unused: the whole width, dots never wider than tall.
    assert.ok(720 * Math.floor(scale) < 0.96 * room.width, `${where}: ${Math.floor(scale)} a dot would have filled it`);
    assert.ok(room.width - canvasWidth < 1 && scale < down, `${where}: ${canvasWidth} device pixels of ${room.width}`);
  }
  assert.equal(keysHidden, !touch, `${where}: the key row ${touch ? "is offered" : "stays away"}`);
  if (touch) {
    assert.ok(keys.top >= screen.bottom && keys.bottom <= viewport.height + 0.01, `${where}: the key row below the screen`);
  }
}

describe("the screen on every device", () => {
  test("all 80 columns and 25 rows in view, at whole device pixels per dot or filling the width", async () => {
    const devices = [
      ["phone, portrait", PHONE, true],
      ["phone, landscape", { ...PHONE, viewport: { width: 915, height: 412 } }, true],
      ["small phone", { ...PHONE, viewport: { width: 375, height: 667 }, deviceScaleFactor: 3 }, true],
      ["tablet", { viewport: { width: 820, height: 1180 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true }, true],
      ["desktop", DESKTOP, false],
      ["desktop at 150 %", { viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1.5 }, false],
    ];
    for (const [where, device, touch] of devices) {
      const game = await open({ device });
      await game.waitForRow(22, TITLE_PROMPT);
      assertFits(where, await layout(game), touch);
      await game.close();
    }
  });

  test("a phone turned, and its keyboard opened: the screen follows", async () => {
    const game = await open({ device: PHONE });
    await game.waitForRow(22, TITLE_PROMPT);
    // [where, the viewport, the canvas's width in device pixels]
    const sizes = [
      ["landscape", { width: 915, height: 412 }, 1440],
      ["portrait, its keyboard open", { width: 412, height: 500 }, 1081],
      ["portrait", { width: 412, height: 915 }, 1081],
    ];
    for (const [where, size, width] of sizes) {
      await game.page.setViewportSize(size);
      await game.page.waitForFunction((w) => document.getElementById("screen").width === w &&
        document.getElementById("screen").getBoundingClientRect().bottom <= visualViewport.height, width);
      assertFits(where, await layout(game), true);
    }
    await game.close();
  });

  test("at 150 % every stroke of the title box's double lines is as high as the others", async () => {
    const game = await open({ device: { viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1.5 } });
    await game.waitForRow(22, TITLE_PROMPT);
    const { scale } = await layout(game);
    // The pixels as shown, from a screenshot of the page in device pixels.
    const png = (await game.page.screenshot({ scale: "device" })).toString("base64");
    const strokes = await game.page.evaluate(async ([data, s]) => {
      const image = new Image();
      image.src = `data:image/png;base64,${data}`;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      const box = document.getElementById("screen").getBoundingClientRect();
      const [left, top] = [Math.round(box.left * devicePixelRatio), Math.round(box.top * devicePixelRatio)];
      // Down through column 25, left of the title in the box, from row 7 to row 9.
      const x = left + Math.round((24 * 9 + 4) * s);
      const column = context.getImageData(x, top + 6 * 16 * s, 1, 3 * 16 * s).data;
      const runs = [];
      let run = 0;
      for (let y = 0; y < 3 * 16 * s; ++y) {
        if (column[4 * y] > 0x80) ++run;
        else if (run > 0) {
          runs.push(run);
          run = 0;
        }
      }
      return runs;
    }, [png, scale]);
    assert.deepEqual(strokes, [scale, scale, scale, scale], "two strokes above, two below");
    await game.close();
  });
});

describe("play by touch", () => {
  test("the example match by taps on the key row and text from the device's keyboard", async () => {
    const game = await open({ device: PHONE });
    await game.waitForRow(22, TITLE_PROMPT);
    // A tap on the screen gives the device's keyboard its field.
    await game.tapScreen();
    assert.equal(await game.page.evaluate(() => document.activeElement.id), "typing");
    await game.insertText("x");
    await game.waitForText(MENU_OFFER);
    await game.tap("Enter");
    await game.waitForText(VARIANT_QUESTION);
    await game.tap("2");
    await game.waitForText("Gia ychlH,         patHste 3");
    await game.tap("3");
    await game.waitForText(COUNT_QUESTION);
    // An input method composes the count and then commits it: typed once, when committed
    // (33 would be refused).
    await game.cdp.send("Input.imeSetComposition", { text: "3", selectionStart: 1, selectionEnd: 1 });
    await game.insertText("3");
    await game.tap("Enter");
    await game.waitForText("AlliVs patHste 2");
    await game.tap("2");
    for (const value of ["3", "4", "5"]) {
      await game.waitForText(NUMBER_QUESTION);
      await game.insertText(`${value}\n`);
    }
    await game.waitForRow(21, WHO_FIRST);
    await game.tap("1");
    await game.waitForRow(21, MOVE_QUESTION);
    // A Greek letter from the device's keyboard is its code page 737 byte; the Greek
    // question mark types ";". Both are echoed and taken back with the row's Backspace.
    await game.insertText("α\u037e");
    await game.waitForRow(21, `${MOVE_QUESTION} α;`);
    const taken = (await game.record()).taken;
    assert.deepEqual(taken.slice(-2), [0x98, 0x3b]);
    await game.tap("\u232b");
    await game.tap("\u232b");
    await game.page.waitForFunction(
      (q) => document.querySelectorAll("#rows > div")[20].textContent.trimEnd() === q, MOVE_QUESTION);
    await game.insertText("5");
    await game.tap("Enter");
    await game.waitForRow(21, REPLACEMENT_QUESTION);
    await game.tap("1");
    await game.tap("Enter");
    // 3, 4, 1: the computer takes 4 down to 2.
    await game.waitForRow(3, " 4 C ");
    await game.waitForRow(21, MOVE_QUESTION);
    assert.deepEqual(await board(game, 3), [3, 2, 1]);
    // Ctrl+Break of the row asks the program to stop; the next key ends it.
    await game.tap("Ctrl+Break");
    await game.tap("Esc");
    await game.page.waitForFunction(() => window.morvelisPage.state === "ended");
    await game.close();
  });
});

describe("paste", () => {
  test("pasted lines answer the questions they reach; characters without a byte are dropped", async () => {
    const game = await open();
    await game.waitForRow(22, TITLE_PROMPT);
    await game.press("x");
    await game.waitForText(MENU_OFFER);
    await game.press("Enter");
    await game.waitForText(VARIANT_QUESTION);
    await game.press("2", "3");
    await game.waitForText(COUNT_QUESTION);
    // A paste of 1 MB: the count, a megabyte of blanks the line has no room for, Enter.
    await game.paste(`3${" ".repeat(1 << 20)}\r\n`);
    await game.waitForText("AlliVs patHste 2");
    await game.press("2");
    await game.waitForText(NUMBER_QUESTION);
    await game.paste("3\n4\n5€\n");
    await game.page.waitForFunction(
      (q) => document.querySelectorAll("#rows > div")[20].textContent.includes(q), WHO_FIRST);
    assert.deepEqual(await board(game, 3), [3, 4, 5]);
    await game.close();
  });
});

describe("a screen reader", () => {
  test("a new question is announced once; the same screen drawn again and typing are not; a refusal is", async () => {
    const game = await open();
    await game.waitForRow(22, TITLE_PROMPT);
    assert.equal(await game.page.getAttribute("#rows", "lang"), "el-Latn");
    const label = await game.page.evaluate(() => {
      const name = document.getElementById(document.getElementById("rows").getAttribute("aria-labelledby"));
      return [...name.querySelectorAll("[lang]")].map((part) => part.lang);
    });
    assert.deepEqual(label, ["el", "en"]);
    await game.press("x");
    await game.waitForText(MENU_OFFER);
    await game.press("Enter");
    await game.waitForText(VARIANT_QUESTION);
    const heard = async (text) => (await game.record()).spoken.filter((said) => said.includes(text)).length;
    await game.page.waitForFunction((t) => window.morvelisRecord.spoken.some((said) => said.includes(t)), VARIANT_QUESTION);
    // "3" is no answer: a beep and the question again.
    await game.press("3");
    await game.page.waitForFunction(() => window.morvelisRecord.tones.length === 1);
    await game.press("2");
    await game.waitForText("Gia ychlH,         patHste 3");
    await game.page.waitForFunction(() => window.morvelisRecord.spoken.some((said) => said.includes("patHste 3")));
    // Once when asked, and once after the refusal, said as refused.
    assert.equal(await heard(VARIANT_QUESTION), 2);
    assert.equal(await heard("Den gInetai dektO"), 1);
    await game.press("3");
    await game.waitForText(COUNT_QUESTION);
    await game.page.keyboard.type("12");
    await game.waitForText(`${COUNT_QUESTION} 12`);
    await game.press("Backspace", "Backspace", "3", "Enter");
    await game.waitForText("AlliVs patHste 2");
    await game.page.waitForFunction(() => window.morvelisRecord.spoken.some((said) => said.includes("AlliVs")));
    assert.equal(await heard(COUNT_QUESTION), 1, "the count's line echoed and erased is not read again");
    await game.close();
  });
});

describe("offline", () => {
  test("installable; after one visit the game and the analyser load and play with the network gone", async () => {
    const game = await open();
    await game.waitForRow(22, TITLE_PROMPT);
    await game.page.evaluate(() => navigator.serviceWorker.ready);
    const { manifest, errors } = await game.cdp.send("Page.getAppManifest");
    assert.deepEqual(errors, []);
    assert.equal(manifest.name, "Morvelis");
    assert.equal(manifest.display, "kStandalone");
    assert.deepEqual(manifest.icons.map((icon) => icon.sizes), ["192x192", "512x512", "0x0"]);
    // Only the test's private browser context stands in the way of installing it.
    const { installabilityErrors } = await game.cdp.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors.map((error) => error.errorId).filter((id) => id !== "in-incognito"), []);
    await game.page.context().setOffline(true);
    await game.page.reload();
    await game.waitForRow(22, TITLE_PROMPT);
    // The network is gone indeed: what the site never had cannot be fetched.
    assert.equal(await game.page.evaluate(() => fetch("not-in-the-site").then(() => "fetched", () => "failed")), "failed");
    await game.press("x");
    await game.waitForText(MENU_OFFER);
    await typeSetup(game, ["3", "4", "5"]);
    await game.press("1");
    await game.waitForRow(21, MOVE_QUESTION);
    const analyser = await game.another(`${shared.site.url}#volkara&variant=k&numbers=3,4,5`);
    await analyser.waitForRow(1, ANALYSER_BANNER);
    await analyser.waitForRow(2, "AnAlysh:");
    await game.close();
  });

  test("a new version of the site replaces the kept one at the next visit", async () => {
    const game = await open();
    await game.waitForRow(22, TITLE_PROMPT);
    await game.page.evaluate(() => navigator.serviceWorker.ready);
    const kept = await game.page.evaluate(() => caches.keys());
    assert.equal(kept.length, 1);
    const worker = await (await fetch(`${shared.site.url}service_worker.js`)).text();
    const css = await (await fetch(`${shared.site.url}page.css`)).text();
    shared.site.overrides.set("service_worker.js", worker.replace(/const VERSION = "[^"]*"/, 'const VERSION = "next"'));
    shared.site.overrides.set("page.css", `${css}\n/* the next version */\n`);
    try {
      await game.page.reload();
      await game.waitForRow(22, TITLE_PROMPT);
      await until(async () => (await game.page.evaluate(() => caches.keys())).join() === "morvelis-next");
      await game.page.context().setOffline(true);
      await game.page.reload();
      await game.waitForRow(22, TITLE_PROMPT);
      const shown = await game.page.evaluate(() => fetch("page.css").then((r) => r.text()));
      assert.ok(shown.includes("the next version"), "the new version's files are served");
    } finally {
      shared.site.overrides.clear();
    }
    await game.close();
  });
});

describe("a link to a position", () => {
  test("opens the analyser at the position, analysed", async () => {
    const links = [
      ["#volkara&variant=k&numbers=3,4,5", "KERDiZEI", [3, 4, 5]],
      ["#volkara&numbers=0,99,7,12&variant=x", "XaNEI", [0, 99, 7, 12]],
    ];
    for (const [fragment, rule, numbers] of links) {
      const game = await open({ fragment });
      await game.waitForRow(2, "AnAlysh:");
      assert.equal(await game.page.evaluate(() => window.morvelisPage.program), "startVolkara");
      const rows = await game.rows();
      assert.ok(rows[0].includes(ANALYSER_BANNER) && rows[0].includes(rule), rows[0]);
      assert.deepEqual(await board(game, numbers.length), numbers);
      assert.equal(await game.status(), "");
      await game.close();
    }
  });

  test("a link opened in a tab already open: a position opens, percent-encoded too; a malformed one is said", async () => {
    const game = await open();
    await game.waitForRow(22, TITLE_PROMPT);
    await game.page.evaluate(() => (window.location.hash = "#volkara&variant=%6B&numbers=3,4,%35"));
    await game.waitForRow(2, "AnAlysh:");
    assert.equal(await game.page.evaluate(() => window.morvelisPage.program), "startVolkara");
    const rows = await game.rows();
    assert.ok(rows[0].includes("KERDiZEI"), rows[0]);
    assert.deepEqual(await board(game, 3), [3, 4, 5]);
    assert.equal(await game.status(), "");
    // A link that names no position leaves the analyser as it is, and says so once.
    await game.page.evaluate(() => (window.location.hash = "#volkara&variant=k&numbers=3"));
    await game.page.waitForFunction(() => document.getElementById("status").textContent !== "");
    assert.equal(await game.status(), MALFORMED_LINK);
    assert.deepEqual(await board(game, 3), [3, 4, 5]);
    assert.equal(await game.page.evaluate(() => window.morvelisPage.program), "startVolkara");
    await game.close();
  });

  test("a malformed link opens the title screen as usual and writes nothing of itself", async () => {
    const links = [
      ["#volkara&variant=k&numbers=3", MALFORMED_LINK],
      ["#volkara&variant=k&numbers=3,<img src=x onerror=window.hit=1>", MALFORMED_LINK],
      ["#<img src=x onerror=window.hit=1>", ""],
    ];
    for (const [fragment, status] of links) {
      const game = await open({ fragment });
      await game.waitForRow(22, TITLE_PROMPT);
      assert.equal(await game.page.evaluate(() => window.morvelisPage.program), "startMorvelis", fragment);
      assert.equal(await game.status(), status, fragment);
      assert.equal(await game.page.evaluate(() => document.querySelectorAll("img").length + (window.hit ?? 0)), 0);
      await game.close();
    }
  });
});
