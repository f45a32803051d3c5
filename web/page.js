// SPDX-License-Identifier: MIT
// The page around the programs: it shows the 80x25 text screen they present, turns the
// keyboard into PC keystrokes, plays the beeper's tones, keeps the clock, and starts the
// game, or the analyser in its place when the game hands over. The programs call the
// functions of globalThis.morvelisPage (src/console/web/web_platform.cpp). No code of the
// page or of the program runs while a program waits for a key: blinking characters and
// the cursor blink by CSS animations, run only while something blinks.
"use strict";

(() => {
  const ROWS = 25;
  const COLUMNS = 80;
  const CELL_WIDTH = 9; // the VGA's 9-dot cells; box drawing fills the ninth column
  const CELL_HEIGHT = 16;
  const WIDTH = COLUMNS * CELL_WIDTH;
  const HEIGHT = ROWS * CELL_HEIGHT;

  // The PC's 16 colours.
  const PALETTE = [
    0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
    0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff,
  ];
  // Pixels of the canvas in memory order (little-endian RGBA).
  const PIXEL = PALETTE.map((rgb) => 0xff000000 | ((rgb & 0xff) << 16) | (rgb & 0xff00) | (rgb >>> 16));

  // The underline cursor: scan lines 13 and 14 of the 16, eight dots wide.
  const CURSOR_FIRST_LINE = 13;
  const CURSOR_LINES = 2;
  const CURSOR_DOTS = 8;
  // A VGA's frame counter at 70 Hz: characters blink with a period of 32 frames, the
  // cursor with one of 16 (page.css holds the same periods).
  const BLINK_PERIOD_MS = (32 * 1000) / 70;
  const CURSOR_PERIOD_MS = (16 * 1000) / 70;
  // The beeper: a square wave of 1,193,180 / 1,492 Hz.
  const TONE_HZ = 1193180 / 1492;
  const TONE_VOLUME = 0.12;
  const KEY_QUEUE_LIMIT = 4096;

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

  const ENDED_LINE = "The program has ended. Reload the page to start it again.";

  // ---- The screen ----------------------------------------------------------------

  // The cells are drawn on the screen canvas with blinking characters hidden; their
  // glyphs are drawn again, alone, on the blink canvas above it, which a CSS animation
  // shows and hides as a VGA does (16 frames of its 70 Hz on, 16 off). The compositor
  // runs that animation, not a timer of the page.
  const canvas = document.getElementById("screen");
  const context = canvas.getContext("2d", { alpha: false });
  const image = context.createImageData(WIDTH, HEIGHT);
  const pixels = new Uint32Array(image.data.buffer);
  const blinkCanvas = document.getElementById("blink");
  const blinkContext = blinkCanvas.getContext("2d");
  const blinkImage = blinkContext.createImageData(WIDTH, HEIGHT);
  const blinkPixels = new Uint32Array(blinkImage.data.buffer);
  const cursorElement = document.getElementById("cursor");
  const rowsElement = document.getElementById("rows");
  const statusElement = document.getElementById("status");
  const rowElements = [];
  for (let row = 0; row < ROWS; ++row) {
    const element = document.createElement("div");
    element.textContent = " ".repeat(COLUMNS);
    rowsElement.appendChild(element);
    rowElements.push(element);
  }

  let glyphs = null; // 256 x 16 bytes
  let unicode = null; // the character of each byte
  const byteOfCharacter = new Map();

  const cells = new Uint8Array(2 * ROWS * COLUMNS).fill(0);
  for (let i = 0; i < ROWS * COLUMNS; ++i) {
    cells[2 * i] = 0x20;
    cells[2 * i + 1] = 0x07;
  }
  let cursor = { row: 1, column: 1, visible: false };
  let blinkingCells = 0;
  let ended = false;

  function drawCell(index) {
    const ch = cells[2 * index];
    const attribute = cells[2 * index + 1];
    const background = PIXEL[(attribute >> 4) & 7];
    const blinking = (attribute & 0x80) !== 0;
    const foreground = PIXEL[attribute & 15];
    const row = Math.floor(index / COLUMNS);
    const column = index % COLUMNS;
    const lineDrawing = ch >= 0xc0 && ch <= 0xdf;
    let at = row * CELL_HEIGHT * WIDTH + column * CELL_WIDTH;
    for (let line = 0; line < CELL_HEIGHT; ++line, at += WIDTH) {
      let bits = glyphs[ch * CELL_HEIGHT + line];
      // The ninth column repeats the eighth for line drawing, so lines join.
      bits = (bits << 1) | (lineDrawing ? bits & 1 : 0);
      for (let x = 0; x < CELL_WIDTH; ++x) {
        const mask = 0x100 >> x;
        const lit = (bits & mask) !== 0;
        pixels[at + x] = lit && !blinking ? foreground : background;
        blinkPixels[at + x] = lit && blinking ? foreground : 0;
      }
    }
  }

  function rowText(row) {
    let text = "";
    for (let column = 0; column < COLUMNS; ++column) text += unicode[cells[2 * (row * COLUMNS + column)]];
    return text;
  }

  function flush(firstRow, lastRow) {
    if (firstRow > lastRow) return;
    const [y, height] = [firstRow * CELL_HEIGHT, (lastRow - firstRow + 1) * CELL_HEIGHT];
    context.putImageData(image, 0, 0, 0, y, WIDTH, height);
    blinkContext.putImageData(blinkImage, 0, 0, 0, y, WIDTH, height);
  }

  function present(view, row, column, visible) {
    let firstRow = ROWS;
    let lastRow = -1;
    const touch = (r) => {
      firstRow = Math.min(firstRow, r);
      lastRow = Math.max(lastRow, r);
    };
    cursor = { row, column, visible };
    const changedRows = new Set();
    blinkingCells = 0;
    for (let i = 0; i < ROWS * COLUMNS; ++i) {
      const ch = view[2 * i];
      const attribute = view[2 * i + 1];
      if (attribute & 0x80) ++blinkingCells;
      if (ch === cells[2 * i] && attribute === cells[2 * i + 1]) continue;
      cells[2 * i] = ch;
      cells[2 * i + 1] = attribute;
      drawCell(i);
      const r = Math.floor(i / COLUMNS);
      touch(r);
      changedRows.add(r);
    }
    placeCursor();
    flush(firstRow, lastRow);
    for (const r of changedRows) rowElements[r].textContent = rowText(r);
    scheduleBlink();
  }

  // The cursor is an element of its own over the cells, in the foreground colour of the
  // cell it stands on, blinking as a VGA's does (8 frames on, 8 off) by a CSS animation.
  function placeCursor() {
    const shown = cursor.visible && !ended && cursor.row >= 1 && cursor.row <= ROWS &&
      cursor.column >= 1 && cursor.column <= COLUMNS;
    if (shown && cursorElement.hidden) cursorElement.style.animationDelay = framePhase(CURSOR_PERIOD_MS);
    cursorElement.hidden = !shown;
    if (!shown) return;
    const attribute = cells[2 * ((cursor.row - 1) * COLUMNS + cursor.column - 1) + 1];
    const style = cursorElement.style;
    style.left = `${(100 * (cursor.column - 1) * CELL_WIDTH) / WIDTH}%`;
    style.top = `${(100 * ((cursor.row - 1) * CELL_HEIGHT + CURSOR_FIRST_LINE)) / HEIGHT}%`;
    style.width = `${(100 * CURSOR_DOTS) / WIDTH}%`;
    style.height = `${(100 * CURSOR_LINES) / HEIGHT}%`;
    style.background = `#${PALETTE[attribute & 15].toString(16).padStart(6, "0")}`;
  }

  // The blink animation runs only while a blinking cell is on the screen; after the
  // end the last screen stays still, blinking characters shown.
  function scheduleBlink() {
    const wanted = blinkingCells > 0 && !ended;
    if (wanted && !blinkCanvas.classList.contains("blinking")) blinkCanvas.style.animationDelay = framePhase(BLINK_PERIOD_MS);
    blinkCanvas.classList.toggle("blinking", wanted);
  }

  // Both animations keep the phase of one frame counter, as on a VGA, so the cursor's
  // changes and the characters' fall on the same frames.
  function framePhase(periodMs) {
    return `${-(document.timeline.currentTime % periodMs)}ms`;
  }

  // Scaled to the window in whole multiples where it fits (crisp), the 80x25 shape kept; the
  // text rows lie over the canvas, cell on cell, so a selection covers what it shows.
  function fitToWindow() {
    const room = Math.min(window.innerWidth / WIDTH, (window.innerHeight - statusElement.offsetHeight - 8) / HEIGHT);
    const scale = room >= 1 ? Math.floor(room) : Math.max(room, 0.25);
    const width = WIDTH * scale;
    const height = HEIGHT * scale;
    // Below 720x400 nearest-neighbour would drop whole pixel rows: smoothing keeps every
    // line of the glyphs visible.
    for (const layer of [canvas, blinkCanvas]) layer.style.imageRendering = scale < 1 ? "auto" : "";
    canvas.style.width = `${width}px`;
    blinkCanvas.style.width = `${width}px`;
    canvas.style.height = `${height}px`;
    blinkCanvas.style.height = `${height}px`;
    rowsElement.style.width = `${width}px`;
    rowsElement.style.height = `${height}px`;
    rowsElement.style.lineHeight = `${height / ROWS}px`;
    rowsElement.style.fontSize = `${(height / ROWS) * 0.75}px`;
    // Stretch the text font's advance to exactly one cell.
    rowsElement.style.letterSpacing = "0px";
    const probe = document.createElement("span");
    probe.textContent = "M".repeat(COLUMNS);
    rowsElement.appendChild(probe);
    const natural = probe.getBoundingClientRect().width;
    probe.remove();
    if (natural > 0) rowsElement.style.letterSpacing = `${(width - natural) / COLUMNS}px`;
  }

  // ---- The keyboard --------------------------------------------------------------

  const keys = [];
  let breaks = 0;
  let waiter = null;

  function wake() {
    if (waiter) waiter();
  }

  // Extended keys by KeyboardEvent.code: the scan code alone, with Shift, with Ctrl and
  // with Alt, as the PC's keyboard gives them (null: the combination is the browser's).
  const EXTENDED = {};
  const navigation = {
    Home: [0x47, 0x77], ArrowUp: [0x48, 0x8d], PageUp: [0x49, 0x84], ArrowLeft: [0x4b, 0x73],
    ArrowRight: [0x4d, 0x74], End: [0x4f, 0x75], ArrowDown: [0x50, 0x91], PageDown: [0x51, 0x76],
    Insert: [0x52, 0x92], Delete: [0x53, 0x93],
  };
  for (const [code, [plain, ctrl]] of Object.entries(navigation)) EXTENDED[code] = [plain, plain, ctrl, null];
  const keypad = {
    Numpad7: "Home", Numpad8: "ArrowUp", Numpad9: "PageUp", Numpad4: "ArrowLeft", Numpad6: "ArrowRight",
    Numpad1: "End", Numpad2: "ArrowDown", Numpad3: "PageDown", Numpad0: "Insert", NumpadDecimal: "Delete",
  };
  for (const [code, same] of Object.entries(keypad)) EXTENDED[code] = EXTENDED[same];
  EXTENDED.Numpad5 = [0x4c, 0x4c, 0x8f, null];
  for (let n = 1; n <= 10; ++n) EXTENDED[`F${n}`] = [0x3a + n, 0x53 + n, 0x5d + n, 0x67 + n];
  EXTENDED.F11 = [0x85, 0x87, 0x89, 0x8b];
  EXTENDED.F12 = [0x86, 0x88, 0x8a, 0x8c];

  // Alt+letter gives the letter key's scan code; Alt+1 to Alt+0 give 0x78 to 0x81.
  const ALT = {};
  "QWERTYUIOP".split("").forEach((l, i) => (ALT[`Key${l}`] = 0x10 + i));
  "ASDFGHJKL".split("").forEach((l, i) => (ALT[`Key${l}`] = 0x1e + i));
  "ZXCVBNM".split("").forEach((l, i) => (ALT[`Key${l}`] = 0x2c + i));
  "1234567890".split("").forEach((d, i) => (ALT[`Digit${d}`] = 0x78 + i));
  ALT.Minus = 0x82;
  ALT.Equal = 0x83;

  const BREAK = "break";

  // The keystroke of an event: a byte, ch | scan << 8 for an extended key, BREAK, or
  // null for keys the game never sees (the browser keeps them).
  function keystroke(event) {
    const { code, key } = event;
    const altGraph = event.getModifierState && event.getModifierState("AltGraph");
    const alt = event.altKey && !altGraph;
    const ctrl = event.ctrlKey && !altGraph;
    if (ctrl && (code === "Pause" || key === "Pause" || key === "Cancel")) return BREAK;
    if (ctrl && !alt && code === "KeyC") {
      // With text of the page selected, Ctrl+C copies it.
      return String(window.getSelection()) !== "" ? null : BREAK;
    }
    if (code.startsWith("Numpad") && [...key].length === 1 && !ctrl && !alt) return byteOf(key);
    const extended = EXTENDED[code];
    if (extended) {
      const scan = extended[alt ? 3 : ctrl ? 2 : event.shiftKey ? 1 : 0];
      return scan === null ? null : scan << 8;
    }
    if (key === "Enter") return alt ? null : 13;
    if (alt && !ctrl) return ALT[code] !== undefined ? ALT[code] << 8 : null;
    if (ctrl) return null;
    switch (key) {
      case "Backspace": return 8;
      case "Tab": return event.shiftKey ? 0x0f << 8 : 9;
      case "Escape": return 27;
      default: break;
    }
    if ([...key].length === 1) return byteOf(key);
    return null; // Shift, dead keys, media keys, ...
  }

  // A character the code page lacks is no keystroke.
  function byteOf(character) {
    const byte = byteOfCharacter.get(character);
    return byte === undefined ? null : byte;
  }

  function onKeyDown(event) {
    if (ended || event.isComposing) return;
    startAudio();
    const stroke = keystroke(event);
    if (stroke === null) {
      // Printable characters the code page lacks are still the game's, not the page's.
      if ([...event.key].length === 1 && !event.ctrlKey && !event.altKey) event.preventDefault();
      return;
    }
    // The function keys reach the game and keep the browser's meaning (F5 reloads).
    if (!/^F\d+$/.test(event.code)) event.preventDefault();
    if (stroke === BREAK) ++breaks;
    else if (keys.length < KEY_QUEUE_LIMIT) keys.push(stroke);
    wake();
  }

  // ---- The beeper ----------------------------------------------------------------

  let audio = null;
  let volume = null;
  let playing = 0;
  let lastTone = { end: -1, audioEnd: 0 };

  // Browsers let a page sound only after the player's first key.
  function startAudio() {
    if (audio) return;
    const AudioContextType = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextType) return;
    audio = new AudioContextType();
    volume = audio.createGain();
    volume.gain.value = TONE_VOLUME;
    volume.connect(audio.destination);
    audio.suspend(); // woken for each run of tones
  }

  function tone(startMs, lengthMs) {
    if (!audio) return;
    if (audio.state !== "running") audio.resume();
    // A tone queued behind another starts exactly where that one ends.
    const follows = Math.abs(startMs - lastTone.end) < 0.5 && lastTone.audioEnd >= audio.currentTime;
    const at = follows ? lastTone.audioEnd : audio.currentTime + Math.max(0, startMs - page.now()) / 1000;
    const oscillator = audio.createOscillator();
    oscillator.type = "square";
    oscillator.frequency.value = TONE_HZ;
    oscillator.connect(volume);
    oscillator.onended = () => {
      oscillator.disconnect();
      // Silence costs nothing: the audio thread sleeps between runs of tones.
      if (--playing === 0) audio.suspend();
    };
    ++playing;
    oscillator.start(at);
    oscillator.stop(at + lengthMs / 1000);
    lastTone = { end: startMs + lengthMs, audioEnd: at + lengthMs / 1000 };
  }

  // ---- The programs --------------------------------------------------------------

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

  // The files of a program, or null when they cannot be loaded.
  async function loadProgram(name) {
    const program = PROGRAMS[name];
    if (!program) return null;
    try {
      const [wasm] = await Promise.all([fetchBytes(program.wasm), loadScript(program.script)]);
      return { ...program, wasm };
    } catch (error) {
      return null;
    }
  }

  let next = null; // the program handed over to

  function run(program) {
    page.program = program.factory;
    page.state = "running";
    window[program.factory]({
      wasmBinary: program.wasm,
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: (what) => finish(`The program stopped on an internal error (${what}). Reload the page to start it again.`),
    }).catch((error) => finish(`The program could not start (${error}). Reload the page to try again.`));
  }

  function finish(line) {
    ended = true;
    page.state = "ended";
    scheduleBlink();
    present(cells.slice(), cursor.row, cursor.column, false);
    statusElement.textContent = line;
    fitToWindow();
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
    present,
    takeKey() {
      return keys.length > 0 ? keys.shift() : -1;
    },
    takeBreak() {
      if (breaks === 0) return false;
      --breaks;
      return true;
    },
    // Resolves on the next keystroke or break, or after timeoutMs (none when negative).
    waitInput(timeoutMs) {
      if (keys.length > 0 || breaks > 0) return Promise.resolve();
      return new Promise((resolve) => {
        let timer = null;
        waiter = () => {
          if (timer !== null) clearTimeout(timer);
          waiter = null;
          resolve();
        };
        if (timeoutMs >= 0) timer = setTimeout(waiter, timeoutMs);
      });
    },
    sleep(ms) {
      return new Promise((resolve) => setTimeout(resolve, ms));
    },
    tone,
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
        finish(ENDED_LINE);
      } else {
        finish(`The program stopped on an internal error (${detail}). Reload the page to start it again.`);
      }
    },
  };
  globalThis.morvelisPage = page;

  async function begin() {
    const font = await fetchBytes("glyphs.bin");
    glyphs = font.subarray(0, 256 * CELL_HEIGHT);
    const codes = new DataView(font.buffer, font.byteOffset + 256 * CELL_HEIGHT, 512);
    unicode = [];
    for (let byte = 0; byte < 256; ++byte) {
      const character = String.fromCharCode(codes.getUint16(2 * byte, true));
      unicode.push(character);
      if (byte >= 0x20 && !byteOfCharacter.has(character)) byteOfCharacter.set(character, byte);
    }
    for (let i = 0; i < ROWS * COLUMNS; ++i) drawCell(i);
    flush(0, ROWS - 1);
    fitToWindow();
    window.addEventListener("resize", fitToWindow);
    document.addEventListener("keydown", onKeyDown);
    const game = await loadProgram("morvelis");
    if (!game) {
      finish("The game cannot be loaded. Reload the page to try again.");
      return;
    }
    run(game);
  }

  begin().catch((error) => finish(`The page cannot start (${error}).`));
})();
