// SPDX-License-Identifier: MIT
// The rows a player must read, magnified: on a phone held upright the whole screen is
// only 4 to 5 CSS pixels a column, so the rows of the question being asked (21 to 24),
// and the board row the cursor or a move's marker is on, are drawn again under it at a
// whole number of device pixels per dot, their text from the first to the last character
// that is not blank, wrapped at blanks into lines as wide as the strip allows. The dots
// come from the screen's own canvases (the cells, and the blinking characters, here
// steady), so the strip shows the same glyphs and colours.

import { CELL_HEIGHT, CELL_WIDTH, COLUMNS } from "./screen.js";

// At least this many columns a line (a 320 px phone still gets 16 CSS px lines).
const FEWEST_COLUMNS = 30;
// A line of the strip is at most this tall, in CSS pixels.
const TALLEST_LINE = 24;

// The lines to show, as [row, first column, last column] (from 1), of `rows` (the rows'
// text) wrapped into lines of at most `columns`: the rows listed in `wanted`, blank ones
// left out.
export function stripLines(rows, wanted, columns) {
  const lines = [];
  for (const row of wanted) {
    const text = rows[row - 1];
    let first = text.search(/\S/) + 1;
    const last = text.trimEnd().length;
    if (first === 0) continue;
    while (last - first + 1 > columns) {
      // The last blank that ends a line within the width, or the width itself.
      const piece = text.slice(first - 1, first - 1 + columns + 1);
      const blank = piece.lastIndexOf(" ");
      const end = blank > 0 ? first + blank - 1 : first + columns - 1;
      lines.push([row, first, end]);
      first = end + 1;
      while (text[first - 1] === " ") ++first;
    }
    lines.push([row, first, last]);
  }
  return lines;
}

// The device pixels per dot of a strip `width` device pixels wide, at `ratio` device
// pixels per CSS pixel, and the columns a line then holds.
export function stripScale(width, ratio) {
  const tallest = Math.max(1, Math.floor((TALLEST_LINE * ratio) / CELL_HEIGHT));
  const scale = Math.max(1, Math.min(tallest, Math.floor(width / (CELL_WIDTH * FEWEST_COLUMNS))));
  return { scale, columns: Math.min(COLUMNS, Math.floor(width / (CELL_WIDTH * scale))) };
}

export function createMagnifier(canvas, dots, blinkDots) {
  const context = canvas.getContext("2d");
  let scale = 1;
  let columns = COLUMNS;
  let ratio = 1;

  function draw(lines) {
    const width = Math.max(...lines.map(([, first, last]) => last - first + 1), 1) * CELL_WIDTH * scale;
    const height = lines.length * CELL_HEIGHT * scale;
    canvas.width = width;
    canvas.height = height;
    // Which row each line shows, for whoever checks what the strip holds.
    canvas.dataset.rows = lines.map(([row]) => row).join(",");
    canvas.style.width = `${width / ratio}px`;
    canvas.style.height = `${height / ratio}px`;
    context.imageSmoothingEnabled = false;
    lines.forEach(([row, first, last], line) => {
      const source = [(first - 1) * CELL_WIDTH, (row - 1) * CELL_HEIGHT, (last - first + 1) * CELL_WIDTH, CELL_HEIGHT];
      const target = [0, line * CELL_HEIGHT * scale, source[2] * scale, CELL_HEIGHT * scale];
      context.drawImage(dots, ...source, ...target);
      context.drawImage(blinkDots, ...source, ...target);
    });
  }

  return {
    // Sizes the strip for `width` device pixels; hidden when `shown` is false.
    resize(width, deviceRatio, shown) {
      ratio = deviceRatio;
      ({ scale, columns } = stripScale(width, ratio));
      canvas.hidden = !shown;
    },
    // Shows the rows listed in `wanted` of the screen whose rows' text is `rows`.
    update(rows, wanted) {
      if (canvas.hidden) return;
      draw(stripLines(rows, wanted, columns));
    },
  };
}
