// SPDX-License-Identifier: MIT
// The built site (build/web/site) served on a free local port, and Debian's chromium
// driven by playwright-core on it: a fresh page per test, the rows of its screen read as
// text, keys typed as a player would, and every present() and tone the page makes
// recorded from the browser's side.
import { createServer } from "node:http";
import { rmSync } from "node:fs";
import { copyFile, mkdtemp, readdir, readFile, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { extname, join, normalize } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { after, before } from "node:test";
import { chromium } from "playwright-core";
import { COUNT_QUESTION, MENU_OFFER, NUMBER_QUESTION, START_QUESTION, STRENGTH_QUESTION, TITLE_PROMPT,
  VARIANT_QUESTION, WHO_FIRST } from "./texts.mjs";

export const siteDir =
  process.env.MORVELIS_SITE ?? fileURLToPath(new URL("../../../build/web/site/", import.meta.url));

// One of the site's modules loaded as the page loads it, as an ES module: node 18
// (Debian 12's) reads a .js file as CommonJS unless a package.json above it says
// "type": "module", so the modules are imported from a copy of the site's scripts beside
// such a package.json, removed when the tests end.
let moduleCopy = null;
export async function importSiteModule(name) {
  moduleCopy ??= (async () => {
    const folder = await mkdtemp(join(tmpdir(), "morvelis-site-modules-"));
    process.on("exit", () => rmSync(folder, { recursive: true, force: true }));
    for (const file of await readdir(siteDir)) {
      if (file.endsWith(".js")) await copyFile(join(siteDir, file), join(folder, file));
    }
    await writeFile(join(folder, "package.json"), '{ "type": "module" }\n');
    return folder;
  })();
  return import(pathToFileURL(join(await moduleCopy, name)).href);
}

// The tick of the pause clock: 65,536 / 1,193,180 s.
export const TICK_MS = (65536 * 1000) / 1193180;
export const TONE_HZ = 1193180 / 1492;
export const TONE_SECONDS = (144 * 2048) / 1193180;

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css",
  ".wasm": "application/wasm", ".bin": "application/octet-stream", ".webmanifest": "application/manifest+json",
  ".png": "image/png", ".svg": "image/svg+xml",
};

// The site on a local port. `overrides` maps a file's name to another body, served in its
// place while it is there (a new version of the site, say).
export async function serveSite() {
  const overrides = new Map();
  const server = createServer(async (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, "http://x").pathname));
    const name = path === "/" ? "index.html" : path.slice(1);
    const file = join(siteDir, name);
    try {
      const body = overrides.get(name) ?? (await readFile(file));
      response.writeHead(200, { "content-type": TYPES[extname(file)] ?? "application/octet-stream" });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, overrides, close: () => server.close() };
}

// Chromium's emulation of a phone (and of other devices) as a browser context's options.
export const PHONE = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
export const DESKTOP = { viewport: { width: 1500, height: 900 } };

export function launchChromium() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage"],
  });
}

// The start-up every test file shares: the site served and chromium launched before its
// tests, both closed after them. `open(options)` is GamePage.open on the site.
export function useSite() {
  const shared = { site: null, browser: null, open: (options) => GamePage.open(shared.browser, shared.site.url, options) };
  before(async () => {
    shared.site = await serveSite();
    shared.browser = await launchChromium();
  });
  after(async () => {
    await shared.browser?.close();
    shared.site?.close();
  });
  return shared;
}

// Polls `condition` (an asynchronous function) until it holds.
export async function until(condition, timeoutMs = 10000) {
  const end = Date.now() + timeoutMs;
  while (!(await condition())) {
    if (Date.now() > end) throw new Error(`never came true: ${condition}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// Runs in the page before its own script: wraps the page's present() and the audio
// oscillators, so tests see what the page was given and what it played.
function recordPage() {
  window.morvelisRecord = { presents: [], tones: [], keydowns: [], taken: [], unhandled: [], spoken: [] };
  const record = window.morvelisRecord;
  let page;
  Object.defineProperty(globalThis, "morvelisPage", {
    configurable: true,
    get: () => page,
    set(value) {
      page = value;
      const takeKey = value.takeKey;
      value.takeKey = () => {
        const key = takeKey();
        if (key >= 0) record.taken.push(key);
        return key;
      };
      const present = value.present;
      value.present = (...args) => {
        // The time the program handed the frame over, before the page draws it.
        const at = performance.now();
        present(...args);
        const rows = [...document.querySelectorAll("#rows > div")].map((row) => row.textContent);
        record.presents.push({ at, drawn: performance.now(), rows });
      };
    },
  });
  // Every announcement of the live region as it is added.
  document.addEventListener("DOMContentLoaded", () => {
    new MutationObserver((changes) => {
      for (const change of changes) for (const node of change.addedNodes) record.spoken.push(node.textContent);
    }).observe(document.getElementById("spoken"), { childList: true });
  });
  document.addEventListener("keydown", (event) => record.keydowns.push({ key: event.key, at: performance.now() }), true);
  // After the page's own handler: the keys it left to the browser.
  window.addEventListener("keydown", (event) => {
    if (!event.defaultPrevented) record.unhandled.push(event.key);
  });
  const createOscillator = AudioContext.prototype.createOscillator;
  AudioContext.prototype.createOscillator = function () {
    const oscillator = createOscillator.call(this);
    const tone = { type: null, frequency: null, start: null, stop: null };
    record.tones.push(tone);
    const start = oscillator.start.bind(oscillator);
    const stop = oscillator.stop.bind(oscillator);
    oscillator.start = (when) => {
      tone.type = oscillator.type;
      tone.frequency = oscillator.frequency.value;
      tone.start = when;
      start(when);
    };
    oscillator.stop = (when) => {
      tone.stop = when;
      stop(when);
    };
    return oscillator;
  };
}

export class GamePage {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
  }

  // `block`: files whose requests fail; `replace`: files served with other bodies (with
  // either, the site's service worker is kept out, as it would answer them itself);
  // `device`: the browser context's options (DESKTOP unless given); `fragment`: the
  // address's fragment ("#..."); `prepare(cdp)`: done before the page is loaded.
  static async open(browser, url, { block = [], replace = {}, device = DESKTOP, fragment = "", prepare } = {}) {
    const routed = block.length > 0 || Object.keys(replace).length > 0;
    const context = await browser.newContext({ ...device, ...(routed ? { serviceWorkers: "block" } : {}) });
    const page = await context.newPage();
    page.setDefaultTimeout(10000);
    await page.addInitScript(recordPage);
    for (const file of block) await page.route(`**/${file}`, (route) => route.abort());
    for (const [file, body] of Object.entries(replace)) {
      await page.route(`**/${file}`, (route) => route.fulfill({ status: 200, body }));
    }
    const cdp = await context.newCDPSession(page);
    if (prepare) await prepare(cdp);
    await page.goto(url + fragment);
    return new GamePage(page, cdp);
  }

  // Another page of the same browser context (its service worker, its offline state).
  async another(url) {
    const page = await this.page.context().newPage();
    page.setDefaultTimeout(10000);
    await page.addInitScript(recordPage);
    const cdp = await page.context().newCDPSession(page);
    await page.goto(url);
    return new GamePage(page, cdp);
  }

  close() {
    return this.page.context().close();
  }

  // Until the page has fitted itself again (the key row appearing fits it anew): two
  // animation frames.
  settled() {
    return this.page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  }

  rows() {
    return this.page.$$eval("#rows > div", (rows) => rows.map((row) => row.textContent));
  }

  async row(number) {
    return (await this.rows())[number - 1];
  }

  // Waits until row `number` (1-25) holds `text`, at its start or anywhere.
  async waitForRow(number, text) {
    try {
      await this.page.waitForFunction(
        ([n, t]) => document.querySelectorAll("#rows > div")[n - 1]?.textContent.includes(t),
        [number, text]);
    } catch (error) {
      throw new Error(`row ${number} never showed "${text}"; the screen:\n${(await this.rows()).join("\n")}`);
    }
  }

  async waitForText(text) {
    try {
      await this.page.waitForFunction(
        (t) => [...document.querySelectorAll("#rows > div")].some((row) => row.textContent.includes(t)), text);
    } catch (error) {
      throw new Error(`the screen never showed "${text}":\n${(await this.rows()).join("\n")}`);
    }
  }

  // The cells that blink, as a player sees them: screenshots of the screen taken over
  // 1.4 s (three blink phases and more), and the cells ("row,column", from 1) in which
  // any pixel differs between them.
  async blinkingCells() {
    const box = await this.page.$eval("#screen", (screen) => {
      const { x, y, width, height } = screen.getBoundingClientRect();
      return { x, y, width, height };
    });
    const shots = [];
    for (let i = 0; i < 10; ++i) {
      shots.push((await this.page.screenshot({ clip: box })).toString("base64"));
      await this.page.waitForTimeout(120);
    }
    return this.page.evaluate(async (pictures) => {
      const pixels = [];
      let width = 0;
      let height = 0;
      for (const picture of pictures) {
        const image = new Image();
        image.src = `data:image/png;base64,${picture}`;
        await image.decode();
        [width, height] = [image.width, image.height];
        const context = new OffscreenCanvas(width, height).getContext("2d");
        context.drawImage(image, 0, 0);
        pixels.push(new Uint32Array(context.getImageData(0, 0, width, height).data.buffer));
      }
      const cells = new Set();
      for (let at = 0; at < width * height; ++at) {
        if (pixels.every((shot) => shot[at] === pixels[0][at])) continue;
        const [x, y] = [at % width, Math.floor(at / width)];
        cells.add(`${Math.floor((y * 25) / height) + 1},${Math.floor((x * 80) / width) + 1}`);
      }
      return [...cells].sort();
    }, shots);
  }

  // Keys by playwright's names ("Enter", "Control+Pause", "x").
  async press(...keys) {
    for (const key of keys) await this.page.keyboard.press(key);
  }

  // A line and Enter.
  async typeLine(text) {
    await this.page.keyboard.type(text);
    await this.page.keyboard.press("Enter");
  }

  // A character typed with another keyboard layout (a Greek letter on its Latin key).
  async typeCharacter(character, code) {
    for (const type of ["keyDown", "keyUp"]) {
      await this.cdp.send("Input.dispatchKeyEvent", { type, key: character, code, text: type === "keyDown" ? character : undefined });
    }
  }

  // A key as the browser names it (key) on the physical key (code), without text.
  async pressKeyOn(key, code) {
    for (const type of ["rawKeyDown", "keyUp"]) await this.cdp.send("Input.dispatchKeyEvent", { type, key, code });
  }

  // A tap on the key of the on-screen key row labelled `label`, as a finger does.
  async tap(label) {
    const key = this.page.locator("#keys button").filter({ hasText: new RegExp(`^${label.replace(/[+]/g, "\\+")}$`) });
    const box = await key.boundingBox();
    await this.page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  }

  // A tap on the screen, at its cell of `row` and `column`.
  async tapScreen(row = 12, column = 40) {
    const box = await this.page.locator("#screen").boundingBox();
    await this.page.touchscreen.tap(box.x + ((column - 0.5) * box.width) / 80, box.y + ((row - 0.5) * box.height) / 25);
  }

  // Text as a virtual keyboard or an input method commits it to the focused field.
  insertText(text) {
    return this.cdp.send("Input.insertText", { text });
  }

  // A paste of `text` on the page.
  paste(text) {
    return this.page.evaluate((t) => {
      const data = new DataTransfer();
      data.setData("text/plain", t);
      (document.activeElement ?? document).dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
    }, text);
  }

  record() {
    return this.page.evaluate(() => window.morvelisRecord);
  }

  status() {
    return this.page.textContent("#status");
  }

  state() {
    return this.page.evaluate(() => window.morvelisPage?.state);
  }

  origin() {
    return this.page.evaluate(() => window.morvelisPage.origin);
  }
}

// The setup typed at the start menu: Enter, variant "k" (the last to move wins),
// strength 3, and the numbers typed one by one; ends at the question who moves first.
export async function typeSetup(game, numbers) {
  await game.press("Enter");
  await game.waitForText(VARIANT_QUESTION);
  await game.press("2");
  await game.waitForText(STRENGTH_QUESTION);
  await game.press("3");
  await game.waitForText(COUNT_QUESTION);
  await game.typeLine(String(numbers.length));
  await game.waitForText(START_QUESTION);
  await game.press("2");
  for (const value of numbers) {
    await game.waitForText(NUMBER_QUESTION);
    await game.typeLine(value);
  }
  await game.waitForRow(21, WHO_FIRST);
}

// From the title screen to the question who moves first of the example match: the
// numbers 3, 4 and 5.
export async function playToWhoMovesFirst(game) {
  await game.waitForRow(22, TITLE_PROMPT);
  await game.press("x");
  await game.waitForText(MENU_OFFER);
  await typeSetup(game, ["3", "4", "5"]);
}
