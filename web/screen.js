// SPDX-License-Identifier: MIT
// The 80x25 text screen of the page: the cells the program presents, drawn with the
// VGA's glyphs on a canvas whose every pixel is a device pixel, its 25 rows as text
// over it (selectable, read aloud), the underline cursor and blinking characters.
//
// The screen's 720x400 dots are kept in a canvas of their own and copied onto the
// shown canvas at the largest whole number of device pixels per dot that the room
// allows, so every glyph's strokes come out alike at any device pixel ratio. Where that
// would leave more than a few percent of the width unused (a phone held upright: 1.5
// device pixels a dot would fit, 1 is the most whole number), the screen fills the
// width instead: each scan line a whole number of device pixels tall (the VGA's dots are
// taller than wide, as its 720x400 filled a 4:3 screen), the columns spread over the
// width nearest-neighbour, every dot of a column as wide as the others of it and within
// one device pixel of every other column's. In a room smaller than 720x400 device
// pixels it is shrunk and smoothed. Blinking characters are drawn, alone, on a small
// canvas over their cells, and the cursor is a canvas of its own: the blink layers
// (blink_layers.js) show and hide both.

import { createMagnifier } from "./magnifier.js";
import { pictureSurface, startBlinkLayers } from "./screen_surfaces.js";

export const ROWS = 25;
export const COLUMNS = 80;
export const CELL_WIDTH = 9; // the VGA's 9-dot cells; box drawing fills the ninth column
export const CELL_HEIGHT = 16;
export const WIDTH = COLUMNS * CELL_WIDTH;
export const HEIGHT = ROWS * CELL_HEIGHT;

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
// Below this the screen is no longer readable at all.
const SMALLEST_SCALE = 0.25;
// Whole device pixels per dot are kept while they fill this much of the width.
const FILLED_WIDTH = 0.96;
// The magnified strip is shown where the screen's cells are smaller than this, in CSS
// pixels.
const READABLE_CELL = { width: 6, height: 12 };
// The rows of the questions and messages.
const PROMPT_ROWS = [21, 22, 23, 24];

function dotsCanvas() {
  const canvas = document.createElement("canvas");
  canvas.width = WIDTH;
  canvas.height = HEIGHT;
  return canvas;
}

export function createScreen({ canvas, blinkCanvas, cursorCanvas, rowsElement, stripCanvas }) {
  // The dots: the cells with blinking characters hidden, and the blinking glyphs alone.
  const dots = dotsCanvas();
  const dotsContext = dots.getContext("2d", { alpha: false });
  const image = dotsContext.createImageData(WIDTH, HEIGHT);
  const pixels = new Uint32Array(image.data.buffer);
  const blinkDots = dotsCanvas();
  const blinkDotsContext = blinkDots.getContext("2d");
  const blinkImage = blinkDotsContext.createImageData(WIDTH, HEIGHT);
  const blinkPixels = new Uint32Array(blinkImage.data.buffer);
  const surface = pictureSurface(canvas);
  const blinkLayers = startBlinkLayers(blinkCanvas, cursorCanvas);
  const magnifier = createMagnifier(stripCanvas, dots, blinkDots);

  // The rows' text is transparent; until part of it is selected (and its highlight shows)
  // it is not drawn at all, so the blink's frames compose only the canvas under it.
  document.addEventListener("selectionchange", () => {
    const selection = document.getSelection();
    const selecting = selection !== null && !selection.isCollapsed && rowsElement.contains(selection.anchorNode);
    rowsElement.classList.toggle("selecting", selecting);
  });

  const rowElements = [];
  for (let row = 0; row < ROWS; ++row) {
    const element = document.createElement("div");
    element.textContent = " ".repeat(COLUMNS);
    rowsElement.appendChild(element);
    rowElements.push(element);
  }

  let glyphs = null; // 256 x 16 bytes
  let characters = null; // the character of each byte
  const cells = new Uint8Array(2 * ROWS * COLUMNS);
  for (let i = 0; i < ROWS * COLUMNS; ++i) {
    cells[2 * i] = 0x20;
    cells[2 * i + 1] = 0x07;
  }
  let cursor = { row: 1, column: 1, visible: false };
  let still = false; // after the program's end nothing blinks
  let blinkBox = null; // the cells holding blinking characters: { top, bottom, left, right }
  let cursorColour = null; // the colour the cursor blinks in, or null while it is hidden
  let scale = { x: 1, y: 1 }; // device pixels per dot, across and down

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
        const lit = (bits & (0x100 >> x)) !== 0;
        pixels[at + x] = lit && !blinking ? foreground : background;
        blinkPixels[at + x] = lit && blinking ? foreground : 0;
      }
    }
  }

  function rowText(row) {
    let text = "";
    for (let column = 0; column < COLUMNS; ++column) text += characters[cells[2 * (row * COLUMNS + column)]];
    return text;
  }

  // Copies rows of dots onto the shown canvas, at its scale.
  function show(firstRow, lastRow) {
    // Smoothed, a row's pixels blend with its neighbours': all of them are drawn again.
    if (scale.y < 1) [firstRow, lastRow] = [0, ROWS - 1];
    const y = firstRow * CELL_HEIGHT;
    const height = (lastRow - firstRow + 1) * CELL_HEIGHT;
    const top = Math.round(y * scale.y);
    surface.context.drawImage(dots, 0, y, WIDTH, height, 0, top, canvas.width, Math.round((y + height) * scale.y) - top);
    surface.publish();
  }

  function showBlinking() {
    if (!blinkBox) return blinkLayers.update({ picture: null });
    const x = blinkBox.left * CELL_WIDTH;
    const y = blinkBox.top * CELL_HEIGHT;
    const width = (blinkBox.right - blinkBox.left + 1) * CELL_WIDTH;
    const height = (blinkBox.bottom - blinkBox.top + 1) * CELL_HEIGHT;
    const [left, top] = [Math.round(x * scale.x), Math.round(y * scale.y)];
    const [right, bottom] = [Math.round((x + width) * scale.x), Math.round((y + height) * scale.y)];
    const context = blinkLayers.pictureContext(right - left, bottom - top);
    context.imageSmoothingEnabled = scale.y < 1;
    context.drawImage(blinkDots, x, y, width, height, 0, 0, right - left, bottom - top);
    const style = blinkCanvas.style;
    style.left = `${(100 * left) / canvas.width}%`;
    style.top = `${(100 * top) / canvas.height}%`;
    style.width = `${(100 * (right - left)) / canvas.width}%`;
    style.height = `${(100 * (bottom - top)) / canvas.height}%`;
    blinkLayers.update({ picture: true });
  }

  function present(view, row, column, visible) {
    let firstRow = ROWS;
    let lastRow = -1;
    const changedRows = new Set();
    const box = { top: ROWS, bottom: -1, left: COLUMNS, right: -1 };
    for (let i = 0; i < ROWS * COLUMNS; ++i) {
      const ch = view[2 * i];
      const attribute = view[2 * i + 1];
      const r = Math.floor(i / COLUMNS);
      if (attribute & 0x80) {
        const c = i % COLUMNS;
        box.top = Math.min(box.top, r);
        box.bottom = r;
        box.left = Math.min(box.left, c);
        box.right = Math.max(box.right, c);
      }
      if (ch === cells[2 * i] && attribute === cells[2 * i + 1]) continue;
      cells[2 * i] = ch;
      cells[2 * i + 1] = attribute;
      drawCell(i);
      firstRow = Math.min(firstRow, r);
      lastRow = r;
      changedRows.add(r);
    }
    cursor = { row, column, visible };
    if (lastRow >= 0) {
      const y = firstRow * CELL_HEIGHT;
      const height = (lastRow - firstRow + 1) * CELL_HEIGHT;
      dotsContext.putImageData(image, 0, 0, 0, y, WIDTH, height);
      blinkDotsContext.putImageData(blinkImage, 0, 0, 0, y, WIDTH, height);
      show(firstRow, lastRow);
    }
    const moved = (blinkBox === null) !== (box.bottom < 0) ||
      (blinkBox !== null && ["top", "bottom", "left", "right"].some((side) => box[side] !== blinkBox[side]));
    blinkBox = box.bottom < 0 ? null : box;
    if (moved || (blinkBox && lastRow >= 0)) showBlinking();
    blinkCanvas.hidden = blinkBox === null;
    placeCursor();
    for (const r of changedRows) rowElements[r].textContent = rowText(r);
    if (lastRow >= 0 || moved) magnify();
  }

  // The strip shows the question's rows, and above them the row of the cursor or of a
  // move's marker (the blinking characters) when it stands above them.
  function magnify() {
    const wanted = [...PROMPT_ROWS];
    const marked = cursor.visible && cursor.row < PROMPT_ROWS[0] ? cursor.row
      : blinkBox && blinkBox.top === blinkBox.bottom && blinkBox.top + 1 < PROMPT_ROWS[0] ? blinkBox.top + 1 : 0;
    if (marked > 0) wanted.unshift(marked);
    magnifier.update(rowElements.map((element) => element.textContent), wanted);
  }

  // The cursor is a canvas of its own over the cells, in the foreground colour of the
  // cell it stands on.
  function placeCursor() {
    const shown = cursor.visible && !still && cursor.row >= 1 && cursor.row <= ROWS &&
      cursor.column >= 1 && cursor.column <= COLUMNS;
    cursorCanvas.hidden = !shown;
    let colour = null;
    if (shown) {
      const attribute = cells[2 * ((cursor.row - 1) * COLUMNS + cursor.column - 1) + 1];
      colour = `#${PALETTE[attribute & 15].toString(16).padStart(6, "0")}`;
      const style = cursorCanvas.style;
      style.left = `${(100 * (cursor.column - 1) * CELL_WIDTH) / WIDTH}%`;
      style.top = `${(100 * ((cursor.row - 1) * CELL_HEIGHT + CURSOR_FIRST_LINE)) / HEIGHT}%`;
      style.width = `${(100 * CURSOR_DOTS) / WIDTH}%`;
      style.height = `${(100 * CURSOR_LINES) / HEIGHT}%`;
    }
    if (colour !== cursorColour) blinkLayers.update({ colour });
    cursorColour = colour;
  }

  // The scale for a room of `width` x `height` device pixels: the most whole device
  // pixels per dot that fit; or, where they leave more than a few percent of the width
  // unused, the whole width, with scan lines as tall as 4:3 makes them (at most what the
  // height allows) and dots never wider than tall; or less than one, smoothed, when not
  // even one fits.
  function scaleFor(width, height) {
    const room = Math.min(width / WIDTH, height / HEIGHT);
    if (room < 1) {
      const shrunk = Math.max(room, SMALLEST_SCALE);
      return { x: shrunk, y: shrunk };
    }
    const whole = Math.floor(room);
    if (whole * WIDTH >= FILLED_WIDTH * width) return { x: whole, y: whole };
    const across = width / WIDTH;
    const down = Math.min(Math.floor(height / HEIGHT), Math.max(whole, Math.round((across * 4) / 3)));
    return { x: Math.min(across, down), y: down };
  }

  // Sizes the screen for a room of `width` x `height` device pixels, and returns its size
  // in device pixels. `ratio` is the device pixels of one CSS pixel.
  function resize(width, height, ratio) {
    scale = scaleFor(width, height);
    const deviceWidth = Math.round(WIDTH * scale.x);
    const deviceHeight = Math.round(HEIGHT * scale.y);
    if (canvas.width !== deviceWidth || canvas.height !== deviceHeight) surface.resize(deviceWidth, deviceHeight);
    // Nearest-neighbour at whole and filling scales; below one device pixel a dot,
    // smoothing keeps every line of the glyphs visible.
    surface.context.imageSmoothingEnabled = scale.y < 1;
    surface.context.imageSmoothingQuality = "high";
    show(0, ROWS - 1);
    showBlinking();
    const cssWidth = deviceWidth / ratio;
    const cssHeight = deviceHeight / ratio;
    for (const layer of [canvas, rowsElement]) {
      layer.style.width = `${cssWidth}px`;
      layer.style.height = `${cssHeight}px`;
    }
    for (const layer of [canvas, blinkCanvas]) layer.style.imageRendering = scale.y < 1 ? "auto" : "";
    fitText(cssWidth, cssHeight);
    return { width: deviceWidth, height: deviceHeight, scale };
  }

  // Sizes the magnified strip for `width` device pixels; it shows only where the screen's
  // cells are too small to read.
  function resizeStrip(width, ratio) {
    const small = (CELL_WIDTH * scale.x) / ratio < READABLE_CELL.width || (CELL_HEIGHT * scale.y) / ratio < READABLE_CELL.height;
    magnifier.resize(width, ratio, small);
    magnify();
    return small;
  }

  // The text rows lie over the canvas, cell on cell, so a selection covers what it shows:
  // the text font's advance is stretched to exactly one cell.
  function fitText(width, height) {
    rowsElement.style.lineHeight = `${height / ROWS}px`;
    rowsElement.style.fontSize = `${(height / ROWS) * 0.75}px`;
    rowsElement.style.letterSpacing = "0px";
    const probe = document.createElement("span");
    probe.textContent = "M".repeat(COLUMNS);
    rowsElement.appendChild(probe);
    const natural = probe.getBoundingClientRect().width;
    probe.remove();
    if (natural > 0) rowsElement.style.letterSpacing = `${(width - natural) / COLUMNS}px`;
  }

  return {
    // The glyph atlas: 256 glyphs of 16 rows of dots, and the character of each byte.
    setGlyphs(atlas, byteCharacters) {
      glyphs = atlas;
      characters = byteCharacters;
      for (let i = 0; i < ROWS * COLUMNS; ++i) drawCell(i);
      dotsContext.putImageData(image, 0, 0);
      blinkDotsContext.putImageData(blinkImage, 0, 0);
      show(0, ROWS - 1);
    },
    present,
    resize,
    resizeStrip,
    rows: () => rowElements.map((element) => element.textContent),
    cells: () => cells.slice(),
    // The attribute of the cell at `row` and `column` (both from 1).
    attribute: (row, column) => cells[2 * ((row - 1) * COLUMNS + column - 1) + 1],
    cursor: () => cursor,
    // The program has ended: the screen stays as it is, nothing blinks any more.
    stop() {
      still = true;
      placeCursor();
      blinkLayers.update({ still: true });
    },
  };
}
