// SPDX-License-Identifier: MIT
// Playing without a physical keyboard: a row of the keys the dialogues ask for under the
// screen, and the device's own keyboard through a text field kept out of sight, whose
// text (typed, chosen from suggestions, committed by an input method) is typed as keys.
// The row appears where the primary pointer is coarse, or at the first touch; a tap on
// the screen opens the device's keyboard. A desktop with a keyboard never shows either.

import { BACKSPACE, BREAK, ENTER, ESCAPE } from "./keyboard.js";

const KEYBOARD = "keyboard";

// The key row, in two groups that wrap as one on a narrow screen: [label, what it types,
// its name for a screen reader].
const KEY_ROW = [
  "1234567890".split("").map((digit) => [digit, digit.charCodeAt(0)]),
  [
    ["Enter", ENTER],
    ["\u232b", BACKSPACE, "Backspace"],
    ["Esc", ESCAPE, "Escape"],
    ["A", "A".charCodeAt(0)],
    ["N", "N".charCodeAt(0)],
    ["-", "-".charCodeAt(0)],
    ["Ctrl+Break", BREAK],
    ["\u2328", KEYBOARD, "Keyboard"],
  ],
];
// `keys`: the key row's element; `field`: the text field; `screen`: what a tap opens the
// keyboard on; `typeKey(key)` and `typeText(text)` queue what the player types;
// `changed()` is told when the row appears, so the page fits the screen again.
export function enableTouch({ keys, field, screen, typeKey, typeText, changed }) {
  for (const group of KEY_ROW) {
    const groupElement = document.createElement("div");
    for (const [label, key, name] of group) {
      const button = document.createElement("button");
      button.type = "button";
      button.textContent = label;
      if (name) button.setAttribute("aria-label", name);
      button.dataset.key = String(key);
      groupElement.appendChild(button);
    }
    keys.appendChild(groupElement);
  }

  // The keyboard key shows whether the device's keyboard has the focus: the screen itself
  // is never framed.
  const keyboardKey = keys.querySelector(`button[data-key="${KEYBOARD}"]`);
  keyboardKey.setAttribute("aria-pressed", "false");
  field.addEventListener("focus", () => keyboardKey.setAttribute("aria-pressed", "true"));
  field.addEventListener("blur", () => keyboardKey.setAttribute("aria-pressed", "false"));

  function showKeyRow() {
    if (!keys.hidden) return;
    keys.hidden = false;
    changed();
  }
  if (window.matchMedia("(pointer: coarse)").matches) showKeyRow();

  let touching = false;
  window.addEventListener("pointerdown", (event) => {
    touching = event.pointerType === "touch" || event.pointerType === "pen";
    if (touching) showKeyRow();
  }, { capture: true, passive: true });

  // A key shows pressed while the finger or the button is down, and not a moment longer
  // (a browser's own :active can outlast a tap).
  let pressed = null;
  const release = () => {
    pressed?.classList.remove("pressed");
    pressed = null;
  };
  keys.addEventListener("pointerdown", (event) => {
    release();
    pressed = event.target.closest("button");
    pressed?.classList.add("pressed");
  });
  for (const type of ["pointerup", "pointercancel", "pointerleave"]) keys.addEventListener(type, release);

  // A key of the row leaves the focus where it is: the device's keyboard stays open.
  keys.addEventListener("mousedown", (event) => event.preventDefault());
  keys.addEventListener("click", (event) => {
    const button = event.target.closest("button");
    if (!button) return;
    const key = button.dataset.key;
    if (key === KEYBOARD) {
      if (document.activeElement === field) field.blur();
      else field.focus();
    } else {
      typeKey(key === BREAK ? BREAK : Number(key));
    }
  });
  screen.addEventListener("click", () => {
    if (touching) field.focus();
  });

  // The field stays empty: what arrives in it is typed and taken out again. Text being
  // composed by an input method is typed when it is committed.
  let composing = false;
  function takeText() {
    const text = field.value;
    field.value = "";
    if (text !== "") typeText(text);
  }
  field.addEventListener("beforeinput", (event) => {
    if (!event.cancelable) return;
    switch (event.inputType) {
      case "insertText":
      case "insertReplacementText":
        if (event.data) typeText(event.data);
        else if (event.dataTransfer) typeText(event.dataTransfer.getData("text/plain"));
        break;
      case "insertLineBreak":
      case "insertParagraph":
        typeKey(ENTER);
        break;
      case "deleteContentBackward":
        typeKey(BACKSPACE);
        break;
      case "insertFromPaste":
      case "insertFromDrop":
        break; // the paste event has typed it
      default:
        return;
    }
    event.preventDefault();
  });
  field.addEventListener("compositionstart", () => (composing = true));
  field.addEventListener("compositionend", () => {
    composing = false;
    takeText();
  });
  field.addEventListener("input", () => {
    if (!composing) takeText();
  });
}

// Pasted text is typed as keys, wherever the page has the focus.
export function enablePaste(typeText) {
  document.addEventListener("paste", (event) => {
    const text = event.clipboardData?.getData("text/plain") ?? "";
    event.preventDefault();
    if (text !== "") typeText(text);
  });
}
