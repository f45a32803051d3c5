// SPDX-License-Identifier: MIT
// Where the screen's pictures are shown: the shown canvas's surface, and the blink layers
// in a worker of their own where the browser allows it.

import { createBlinkLayers } from "./blink_layers.js";

// The shown canvas holds a finished picture (an ImageBitmap) made on an offscreen canvas
// of the same size, rather than a 2D context drawn on in place: a browser composes a 2D
// canvas of the page anew at every frame, even one that nothing has drawn on since,
// and the blink makes a frame four times a second. Where the browser lacks offscreen
// canvases the shown canvas is drawn on itself.
export function pictureSurface(canvas) {
  const shown = typeof OffscreenCanvas === "function" ? canvas.getContext("bitmaprenderer") : null;
  if (!shown) {
    const context = canvas.getContext("2d", { alpha: false });
    return {
      context,
      resize(width, height) {
        canvas.width = width;
        canvas.height = height;
      },
      publish() {},
    };
  }
  let picture = new OffscreenCanvas(canvas.width, canvas.height);
  return {
    context: picture.getContext("2d", { alpha: false }),
    resize(width, height) {
      canvas.width = width;
      canvas.height = height;
      picture = new OffscreenCanvas(width, height);
      this.context = picture.getContext("2d", { alpha: false });
    },
    // Shows what has been drawn; the offscreen canvas keeps it for the next changes.
    publish() {
      const bitmap = picture.transferToImageBitmap();
      this.context.drawImage(bitmap, 0, 0);
      shown.transferFromImageBitmap(bitmap);
    },
  };
}

// A module worker for the blink layers, or null where the page cannot hand canvases to
// one: a browser without module workers either never asks for the type or refuses it.
function blinkWorker(canvas) {
  if (typeof canvas.transferControlToOffscreen !== "function" || typeof OffscreenCanvas !== "function") return null;
  let module = false;
  try {
    const worker = new Worker(new URL("blink_worker.js", import.meta.url), {
      get type() {
        module = true;
        return "module";
      },
    });
    if (module) return worker;
    worker.terminate();
  } catch {
    // Refused: the layers run in the page.
  }
  return null;
}

// The blink layers on the two canvases, in a worker where the page can hand canvases to
// a module worker, else in the page. `pictureContext(width, height)` gives a canvas of
// that size to draw the next picture of the blinking characters on, which
// `update({ picture: true })` then shows; the rest of a change goes as it is.
export function startBlinkLayers(charactersCanvas, cursorCanvas) {
  const worker = blinkWorker(charactersCanvas);
  if (worker) {
    const canvases = [charactersCanvas.transferControlToOffscreen(), cursorCanvas.transferControlToOffscreen()];
    worker.postMessage({ canvases }, canvases);
    const scratch = new OffscreenCanvas(1, 1);
    const context = scratch.getContext("2d");
    return {
      pictureContext: (width, height) => sized(scratch, context, width, height),
      update(change) {
        if (!change.picture) return worker.postMessage(change);
        const picture = scratch.transferToImageBitmap();
        worker.postMessage({ ...change, picture }, [picture]);
      },
    };
  }
  const layers = createBlinkLayers(charactersCanvas, cursorCanvas);
  const scratch = document.createElement("canvas");
  const context = scratch.getContext("2d");
  return {
    pictureContext: (width, height) => sized(scratch, context, width, height),
    update: (change) => layers.update(change.picture ? { ...change, picture: scratch } : change),
  };
}

function sized(canvas, context, width, height) {
  canvas.width = width;
  canvas.height = height;
  return context;
}
