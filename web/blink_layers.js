// SPDX-License-Identifier: MIT
// What blinks on the screen: the blinking characters and the cursor, each on a small
// canvas of its own over the screen, drawn in their shown phase and cleared in the other
// by one timer at the VGA's character blink, and only while something blinks.
//
// The same code runs in a worker (blink_worker.js) where the page can hand its canvases
// to one, so that a blink wakes neither the page's thread nor its compositor, only the
// worker and the browser's display compositor; elsewhere it runs in the page.

// A VGA's frame counter at 70 Hz: characters blink with a period of 32 frames, 16 on and
// 16 off. The cursor blinks in step with them: at the VGA's own cursor rate (8 frames on,
// 8 off) the page would change twice as often for a blink nobody needs that fast.
const BLINK_HALF_PERIOD_MS = (16 * 1000) / 70;

// The phase follows one clock wherever it runs: shown in the first half of each period.
function now() {
  return performance.timeOrigin + performance.now();
}

function phaseShown(time) {
  return Math.floor(time / BLINK_HALF_PERIOD_MS) % 2 === 0;
}

// `charactersCanvas` and `cursorCanvas`: canvases or offscreen canvases, placed and sized
// on the screen by the page. The layers start with nothing to show.
export function createBlinkLayers(charactersCanvas, cursorCanvas) {
  const charactersContext = charactersCanvas.getContext("2d");
  const cursorContext = cursorCanvas.getContext("2d");
  cursorCanvas.width = 1;
  cursorCanvas.height = 1;
  let picture = null; // the blinking characters at the canvas's size, or none
  let colour = null; // the cursor's colour, or no cursor
  let still = false; // after the program's end nothing blinks: the characters stay shown
  let shown = null; // the phase drawn
  let timer = null;

  function draw(show) {
    shown = show;
    charactersContext.clearRect(0, 0, charactersCanvas.width, charactersCanvas.height);
    if (show && picture) charactersContext.drawImage(picture, 0, 0);
    cursorContext.clearRect(0, 0, 1, 1);
    if (show && colour) {
      cursorContext.fillStyle = colour;
      cursorContext.fillRect(0, 0, 1, 1);
    }
  }

  function tick() {
    timer = null;
    schedule();
  }

  function schedule() {
    const time = now();
    const show = still || phaseShown(time);
    if (show !== shown) draw(show);
    const wanted = !still && (picture !== null || colour !== null);
    if (!wanted && timer !== null) {
      clearTimeout(timer);
      timer = null;
    }
    if (!wanted || timer !== null) return;
    const next = (Math.floor(time / BLINK_HALF_PERIOD_MS) + 1) * BLINK_HALF_PERIOD_MS;
    timer = setTimeout(tick, next - time + 1);
  }

  return {
    // `change` holds what is new: `picture` (an image of the blinking characters, drawn
    // at its own size, or null for none), `colour` (the cursor's CSS colour, or null for
    // no cursor), `still` (true once the program has ended).
    update(change) {
      if ("picture" in change) {
        if (picture !== change.picture) picture?.close?.(); // an ImageBitmap's memory
        picture = change.picture;
        if (picture) {
          charactersCanvas.width = picture.width;
          charactersCanvas.height = picture.height;
        }
      }
      if ("colour" in change) colour = change.colour;
      if (change.still) still = true;
      draw(still || phaseShown(now()));
      schedule();
    },
  };
}
