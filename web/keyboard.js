// SPDX-License-Identifier: MIT
// What the player types, as the PC's keystrokes: a code page 737 byte, or an extended
// key as its scan code (ch | scan << 8, ch 0), or the break. Keys come from key events
// (a physical keyboard), from text (a virtual keyboard, an input method, a paste) and
// from the on-screen key row; all of them wait in one queue that the program takes from.
// Nothing here touches the page, so the rules are tested outside a browser too.

import { SCAN } from "./scan_codes.js";

export const BREAK = "break";
export const ENTER = 13;
export const BACKSPACE = 8;
export const ESCAPE = 27;

// Extended keys by KeyboardEvent.code: the scan code alone, with Shift, with Ctrl and
// with Alt, as the PC's keyboard services give them (null: nothing is typed, as on the
// terminal). Alt wins over Ctrl, and Ctrl over Shift.
const EXTENDED = {};
const navigation = {
  Home: "home", ArrowUp: "up", PageUp: "page_up", ArrowLeft: "left", ArrowRight: "right", End: "end",
  ArrowDown: "down", PageDown: "page_down", Insert: "insert", Delete: "del",
};
for (const [code, name] of Object.entries(navigation)) {
  EXTENDED[code] = [SCAN[name], null, SCAN[`ctrl_${name}`], SCAN[`alt_${name}`]];
}
// The keypad's keys without NumLock are the cursor keys; with Alt they type nothing.
const keypad = {
  Numpad7: "Home", Numpad8: "ArrowUp", Numpad9: "PageUp", Numpad4: "ArrowLeft", Numpad6: "ArrowRight",
  Numpad1: "End", Numpad2: "ArrowDown", Numpad3: "PageDown", Numpad0: "Insert", NumpadDecimal: "Delete",
};
for (const [code, same] of Object.entries(keypad)) EXTENDED[code] = [...EXTENDED[same].slice(0, 3), null];
EXTENDED.Numpad5 = [SCAN.keypad_centre, null, null, null];
for (let n = 1; n <= 10; ++n) {
  EXTENDED[`F${n}`] = [SCAN.f1, SCAN.shift_f1, SCAN.ctrl_f1, SCAN.alt_f1].map((first) => first + n - 1);
}
EXTENDED.F11 = [SCAN.f11, SCAN.shift_f11, SCAN.ctrl_f11, SCAN.alt_f11];
EXTENDED.F12 = [SCAN.f12, SCAN.shift_f12, SCAN.ctrl_f12, SCAN.alt_f12];

// Alt with a letter gives the letter key's scan code, Alt+1 to Alt+0 run on from alt_1.
const ALT = {};
SCAN.alt_letter.forEach((scan, i) => (ALT[`Key${String.fromCharCode(0x41 + i)}`] = scan));
"1234567890".split("").forEach((d, i) => (ALT[`Digit${d}`] = SCAN.alt_1 + i));
ALT.Minus = SCAN.alt_minus;
ALT.Equal = SCAN.alt_equals;

// The byte of each character of code page 737, from the 256 characters of its bytes
// (the glyph atlas's table): a typed character is looked up in its composed form, so
// the Greek question mark U+037E, canonically the same as ";", types ";", and a letter
// with a combining accent types the accented letter. A character the code page lacks
// has no byte.
export function characterBytes(characters) {
  const bytes = new Map();
  characters.forEach((character, byte) => {
    if (byte >= 0x20 && !bytes.has(character)) bytes.set(character, byte);
  });
  return (character) => {
    const byte = bytes.get(character) ?? bytes.get(character.normalize("NFC"));
    return byte === undefined ? null : byte;
  };
}

// The keystroke of a key event: a byte, ch | scan << 8 for an extended key, BREAK, or
// null for keys the game never sees (the browser keeps them). `textSelected` tells
// whether text of the page is selected, when Ctrl+C copies it instead.
export function keystroke(event, byteOf, textSelected) {
  const { code, key } = event;
  const altGraph = event.getModifierState && event.getModifierState("AltGraph");
  const alt = event.altKey && !altGraph;
  const ctrl = event.ctrlKey && !altGraph;
  if (ctrl && (code === "Pause" || key === "Pause" || key === "Cancel")) return BREAK;
  if (ctrl && !alt && code === "KeyC") return textSelected() ? null : BREAK;
  if (code.startsWith("Numpad") && [...key].length === 1 && !ctrl && !alt) return byteOf(key);
  const extended = EXTENDED[code];
  if (extended) {
    const scan = extended[alt ? 3 : ctrl ? 2 : event.shiftKey ? 1 : 0];
    return scan === null ? null : scan << 8;
  }
  if (key === "Enter") return alt ? null : ENTER;
  if (alt && !ctrl) return ALT[code] !== undefined ? ALT[code] << 8 : null;
  if (ctrl) return null;
  switch (key) {
    case "Backspace": return BACKSPACE;
    case "Tab": return event.shiftKey ? SCAN.shift_tab << 8 : 9;
    case "Escape": return ESCAPE;
    default: break;
  }
  if ([...key].length === 1) return byteOf(key);
  return null; // Shift, dead keys, media keys, a virtual keyboard's "Unidentified", ...
}

// Text typed as keys, one character after the other: a line break (CR, LF or CR LF)
// is Enter, a tab is Tab, a character the code page lacks is dropped, as the terminal
// drops it.
export class TextKeys {
  constructor(text, byteOf) {
    this.text = text;
    this.at = 0;
    this.byteOf = byteOf;
  }

  get done() {
    return this.at >= this.text.length;
  }

  // The key of the next character, or null when it has none.
  next() {
    const text = this.text;
    const point = text.codePointAt(this.at);
    const character = String.fromCodePoint(point);
    this.at += character.length;
    if (character === "\r") {
      if (text[this.at] === "\n") ++this.at;
      return ENTER;
    }
    if (character === "\n") return ENTER;
    if (character === "\t") return 9;
    // A letter and the combining marks after it are one character.
    let composed = character;
    while (this.at < text.length && /\p{M}/u.test(text[this.at])) composed += text[this.at++];
    return point < 0x20 ? null : this.byteOf(composed);
  }
}

// The keys waiting for the program, in the order they came: single keys and whole
// texts (a paste of any length, taken a key at a time as the program reads). Of the
// texts, at most `perTurn` characters are read in a row: then take() answers nothing
// until the page has had its turn (newTurn()), so a long paste never holds the page up.
// Single keys beyond `limit` waiting are dropped.
export class KeyQueue {
  constructor({ limit = 4096, perTurn = 1024 } = {}) {
    this.entries = [];
    this.head = 0;
    this.limit = limit;
    this.perTurn = perTurn;
    this.charactersThisTurn = 0;
    this.singles = 0;
  }

  push(key) {
    if (this.singles >= this.limit) return false;
    this.entries.push(key);
    ++this.singles;
    return true;
  }

  pushText(text, byteOf) {
    if (text.length > 0) this.entries.push(new TextKeys(text, byteOf));
  }

  clear() {
    this.entries = [];
    this.head = 0;
    this.singles = 0;
  }

  // Whether a key may be waiting (the rest of a text may be characters without a byte).
  get waiting() {
    return this.head < this.entries.length;
  }

  // Whether take() holds back a text's keys until the page's next turn.
  get heldBack() {
    return this.waiting && this.entries[this.head] instanceof TextKeys && this.charactersThisTurn >= this.perTurn;
  }

  newTurn() {
    this.charactersThisTurn = 0;
  }

  // The next key, or -1 when none is waiting or the rest waits for the next turn.
  take() {
    while (this.waiting) {
      const entry = this.entries[this.head];
      if (!(entry instanceof TextKeys)) {
        this.advance();
        --this.singles;
        return entry;
      }
      if (this.charactersThisTurn >= this.perTurn) return -1;
      ++this.charactersThisTurn;
      const key = entry.next();
      if (entry.done) this.advance();
      if (key !== null) return key;
    }
    return -1;
  }

  advance() {
    this.entries[this.head++] = undefined;
    if (this.head === this.entries.length) {
      this.entries = [];
      this.head = 0;
    }
  }
}
