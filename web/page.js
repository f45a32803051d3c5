// SPDX-License-Identifier: MIT
// The page around the programs: it shows the 80x25 text screen they present, turns what
// the player types (keys, a virtual keyboard, the key row, a paste) into PC keystrokes,
// plays the beeper's tones, keeps the clock, and starts the game, or the analyser in
// its place when the game hands over or a link names a position. The programs call the
// functions of globalThis.morvelisPage (src/web/web_platform.cpp). No code of the
// page or of the program runs while a program waits for a key; only the blink's timer
// runs while something blinks, in a worker of its own where the browser allows.

import { createAnnouncer } from "./announcer.js";
import { createBeeper } from "./beeper.js";
import { BREAK, KeyQueue, characterBytes, keystroke } from "./keyboard.js";
import { positionKeys, readPositionLink } from "./position_link.js";
import { CELL_HEIGHT, ROWS, createScreen } from "./screen.js";
import { enablePaste, enableTouch } from "./touch.js";

// The programs of the site, by the file name a program hands over to.
const PROGRAMS = {
  morvelis: { script: "morvelis.js", wasm: "morvelis.wasm", factory: "startMorvelis" },
  "volkara.chn": { script: "volkara.js", wasm: "volkara.wasm", factory: "startVolkara" },
};

// How a program answers a hand-over and tells its end (web_platform.cpp).
const HAND_OVER_MISSING = 0;
const HAND_OVER_LOADED = 1;
const HAND_OVER_NOT_STARTABLE = 2;
const EXITED_ENDED = 0;
const EXITED_HANDED_OVER = 1;

// The page's own lines under the screen, in the game's Greek written in Latin letters and
// in English.
const LINES = {
  ended: ["To prOgramma teleIvse. AnaneVste th selIda gia na janarxIsei.",
    "The program has ended. Reload the page to start it again."],
  malformedLink: ["O sYndesmos den onomAzei uEsh gia ton analytH (k H x, apO 2 mExri 18 ariumoI apO 0 mExri 99).",
    "This link names no position the analyser can open (variant k or x, 2 to 18 numbers from 0 to 99)."],
  failed: (what) => [`To prOgramma stAmathse apO esvterikO sfAlma (${what}). AnaneVste th selIda.`,
    `The program stopped on an internal error (${what}). Reload the page to start it again.`],
  notStarted: (what) => [`To prOgramma den mpOrese na arxIsei (${what}). AnaneVste th selIda.`,
    `The program could not start (${what}). Reload the page to try again.`],
  notLoaded: (analyser) => [`${analyser ? "O analytHs" : "To paixnIdi"} den fortVnei. AnaneVste th selIda.`,
    `The ${analyser ? "analyser" : "game"} cannot be loaded. Reload the page to try again.`],
  pageFailed: (what) => [`H selIda den mporeI na arxIsei (${what}).`, `The page cannot start (${what}).`],
};

const element = (id) => document.getElementById(id);
const pageElement = element("page");
const consoleElement = element("console");
const belowElement = element("below");
const statusElement = element("status");
const screen = createScreen({
  canvas: element("screen"), blinkCanvas: element("blink"), cursorCanvas: element("cursor"), rowsElement: element("rows"),
  stripCanvas: element("strip"),
});
const stripElement = element("strip");
const announcer = createAnnouncer(element("spoken"), ROWS);

let byteOf = () => null;
let ended = false;

// ---- Fitting the screen to the room ------------------------------------------------

// The room is the visual viewport (what the on-screen keyboard leaves of the window), in
// device pixels. The screen stands at its top, centred on whole device pixels; right
// under it the key row and the status line keep their height; the magnified strip, where
// the screen's cells are too small to read, goes beside the screen where more than half
// the width is left there (a phone turned, its keyboard open), else under the status line.
const STRIP_GAP = 4; // CSS pixels
function fit() {
  const viewport = window.visualViewport;
  const zoom = viewport ? viewport.scale : 1;
  const width = viewport ? viewport.width * zoom : document.documentElement.clientWidth;
  const height = viewport ? viewport.height * zoom : document.documentElement.clientHeight;
  const ratio = window.devicePixelRatio || 1;
  const top = viewport && zoom === 1 ? Math.round(viewport.offsetTop * ratio) / ratio : 0;
  Object.assign(pageElement.style, { top: `${top}px`, width: `${width}px`, height: `${height}px` });
  const below = Math.ceil(belowElement.getBoundingClientRect().height * ratio);
  const roomWidth = Math.floor(width * ratio);
  const roomHeight = Math.floor(height * ratio);
  const size = screen.resize(roomWidth, roomHeight - below, ratio);
  const gap = Math.round(STRIP_GAP * ratio);
  const beside = roomWidth - size.width >= roomWidth / 2;
  const shown = screen.resizeStrip(beside ? roomWidth - size.width - 2 * gap : roomWidth - 2 * gap, ratio);
  const left = beside && shown ? 0 : Math.max(0, Math.floor((roomWidth - size.width) / 2));
  consoleElement.style.left = `${left / ratio}px`;
  consoleElement.style.top = "0px";
  belowElement.style.top = `${size.height / ratio}px`;
  stripElement.style.left = `${(beside ? size.width + gap : gap) / ratio}px`;
  stripElement.style.top = `${beside ? 0 : (size.height + below) / ratio + STRIP_GAP}px`;
}

let fitting = false;
function refit() {
  if (fitting) return;
  fitting = true;
  requestAnimationFrame(() => {
    fitting = false;
    fit();
  });
}

// A change of the device pixel ratio (browser zoom, another monitor) fits again too.
function followPixelRatio() {
  const query = window.matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
  query.addEventListener("change", () => {
    refit();
    followPixelRatio();
  }, { once: true });
}

// ---- What the player types ---------------------------------------------------------

const keys = new KeyQueue();
const beeper = createBeeper(() => page.now());
let breaks = 0;
let waiter = null;

function wake() {
  if (waiter) waiter();
}

function typeKey(key) {
  if (ended) return;
  beeper.start();
  if (key === BREAK) ++breaks;
  else keys.push(key);
  wake();
}

function typeText(text) {
  if (ended) return;
  beeper.start();
  keys.pushText(text, byteOf);
  wake();
}

function onKeyDown(event) {
  if (ended || event.isComposing) return;
  const stroke = keystroke(event, byteOf, () => String(window.getSelection()) !== "");
  if (stroke === null) {
    // Printable characters the code page lacks are still the game's, not the page's.
    if ([...event.key].length === 1 && !event.ctrlKey && !event.altKey) event.preventDefault();
    return;
  }
  // The function keys reach the game and keep the browser's meaning (F5 reloads).
  if (!/^F\d+$/.test(event.code)) event.preventDefault();
  typeKey(stroke);
}

// A long paste is typed a stretch at a time: between stretches the page has its turn.
const turns = new MessageChannel();
let turnWaiters = [];
turns.port1.onmessage = () => {
  const waiting = turnWaiters;
  turnWaiters = [];
  keys.newTurn();
  for (const resolve of waiting) resolve();
};
function nextTurn() {
  return new Promise((resolve) => {
    turnWaiters.push(resolve);
    turns.port2.postMessage(0);
  });
}

// ---- The programs ------------------------------------------------------------------

const loadedScripts = new Set();

function loadScript(source) {
  if (loadedScripts.has(source)) return Promise.resolve();
  return new Promise((resolve, reject) => {
    const script = document.createElement("script");
    script.src = source;
    script.onload = () => {
      loadedScripts.add(source);
      resolve();
    };
    script.onerror = () => reject(new Error(`${source} cannot be loaded`));
    document.head.appendChild(script);
  });
}

async function fetchBytes(source) {
  const response = await fetch(source);
  if (!response.ok) throw new Error(`${source}: ${response.status}`);
  return new Uint8Array(await response.arrayBuffer());
}

// The files of a program, or null when they cannot be loaded. Each program is loaded
// once, so the programs of one page always come from the same version of the site.
const loads = new Map();
function loadProgram(name) {
  const program = PROGRAMS[name];
  if (!program) return Promise.resolve(null);
  if (!loads.has(name)) {
    loads.set(name, Promise.all([fetchBytes(program.wasm), loadScript(program.script)])
      .then(([wasm]) => ({ ...program, wasm }), () => null));
  }
  return loads.get(name);
}

let next = null; // the program handed over to

function run(program) {
  page.program = program.factory;
  page.state = "running";
  window[program.factory]({
    wasmBinary: program.wasm,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => finish(LINES.failed(what)),
  }).catch((error) => finish(LINES.notStarted(error)));
}

// A line under the screen in both languages, or none.
function showStatus(line) {
  statusElement.replaceChildren();
  if (!line) return;
  const [greek, english] = line;
  const part = (text, lang) => Object.assign(document.createElement("span"), { textContent: text, lang });
  statusElement.append(part(greek, "el-Latn"), " / ", part(english, "en"));
}

function finish(line) {
  ended = true;
  page.state = "ended";
  keys.clear();
  screen.stop();
  showStatus(line);
  settleAnnouncer(0);
  fit();
}

// The program waits: the live region says what is new, the refusals' tones among it.
let tonesSinceWait = 0;
function settleAnnouncer(cursorRow) {
  announcer.settle({ rows: screen.rows(), attribute: screen.attribute, cursorRow }, tonesSinceWait);
  tonesSinceWait = 0;
}

// After the first screen is drawn the site is kept for playing offline.
let offlineKept = false;
function keepOffline() {
  if (offlineKept) return;
  offlineKept = true;
  if ("serviceWorker" in navigator && window.isSecureContext) {
    navigator.serviceWorker.register("service_worker.js").catch(() => {});
  }
}

const page = {
  state: "loading",
  program: null,
  origin: 0,

  start() {
    page.origin = performance.now();
  },
  now() {
    return performance.now() - page.origin;
  },
  timeOfDay() {
    const t = new Date();
    return ((t.getHours() * 60 + t.getMinutes()) * 60 + t.getSeconds()) * 100 + Math.floor(t.getMilliseconds() / 10);
  },
  present(view, row, column, visible) {
    screen.present(view, row, column, visible);
  },
  takeKey() {
    return keys.take();
  },
  takeBreak() {
    if (breaks === 0) return false;
    --breaks;
    return true;
  },
  // Resolves on the next keystroke or break, or after timeoutMs (none when negative).
  waitInput(timeoutMs) {
    if (breaks > 0) return Promise.resolve();
    if (keys.heldBack) return nextTurn();
    if (keys.waiting) return Promise.resolve();
    const cursor = screen.cursor();
    settleAnnouncer(cursor.visible ? cursor.row : 0);
    keepOffline();
    return new Promise((resolve) => {
      let timer = null;
      waiter = () => {
        if (timer !== null) clearTimeout(timer);
        waiter = null;
        keys.newTurn();
        resolve();
      };
      if (timeoutMs >= 0) timer = setTimeout(waiter, timeoutMs);
    });
  },
  sleep(ms) {
    return new Promise((resolve) => setTimeout(() => {
      keys.newTurn();
      resolve();
    }, ms));
  },
  tone(startMs, lengthMs) {
    ++tonesSinceWait;
    beeper.tone(startMs, lengthMs);
  },
  async handOver(fileName) {
    const program = await loadProgram(fileName);
    if (!program) return HAND_OVER_MISSING;
    if (!WebAssembly.validate(program.wasm)) return HAND_OVER_NOT_STARTABLE;
    next = program;
    return HAND_OVER_LOADED;
  },
  exited(how, detail) {
    if (how === EXITED_HANDED_OVER && next) {
      // The screen stays as the game left it until the analyser draws.
      const program = next;
      next = null;
      setTimeout(() => run(program), 0);
    } else if (how === EXITED_ENDED) {
      finish(LINES.ended);
    } else {
      finish(LINES.failed(detail));
    }
  },
};
globalThis.morvelisPage = page;

async function begin() {
  // A link to a position opens the analyser with the position typed ahead; the game
  // itself reads nothing from the address.
  const link = readPositionLink(window.location.hash);
  const position = link && !link.malformed ? link : null;
  const first = loadProgram(position ? "volkara.chn" : "morvelis");
  const font = await fetchBytes("glyphs.bin");
  const codes = new DataView(font.buffer, font.byteOffset + 256 * CELL_HEIGHT, 512);
  const characters = [];
  for (let byte = 0; byte < 256; ++byte) characters.push(String.fromCharCode(codes.getUint16(2 * byte, true)));
  byteOf = characterBytes(characters);
  screen.setGlyphs(font.subarray(0, 256 * CELL_HEIGHT), characters);
  fit();
  window.addEventListener("resize", refit);
  window.visualViewport?.addEventListener("resize", refit);
  window.visualViewport?.addEventListener("scroll", refit);
  followPixelRatio();
  document.addEventListener("keydown", onKeyDown);
  enablePaste(typeText);
  enableTouch({
    keys: element("keys"), field: element("typing"), screen: consoleElement, typeKey, typeText, changed: refit,
  });
  if (link?.malformed) showStatus(LINES.malformedLink);
  window.addEventListener("hashchange", followLink);
  const program = await first;
  if (!program) {
    finish(LINES.notLoaded(position !== null));
    return;
  }
  if (position) {
    for (const key of positionKeys(position)) keys.push(key);
  } else {
    // The analyser comes from the same version of the site as the game.
    loadProgram("volkara.chn");
  }
  run(program);
}

// A link opened in the tab already showing the site (the address's fragment changed): a
// position opens the analyser at it, as the page starts afresh with the new address; a
// malformed one leaves the program as it is and says so. Any other fragment is none of
// the page's business.
function followLink() {
  const link = readPositionLink(window.location.hash);
  if (link === null) return;
  if (link.malformed) showStatus(LINES.malformedLink);
  else window.location.reload();
}

begin().catch((error) => finish(LINES.pageFailed(error)));
