// SPDX-License-Identifier: MIT
// The blink layers in a worker of their own: the page hands over the two canvases once,
// then sends each change (blink_layers.js).
import { createBlinkLayers } from "./blink_layers.js";

let layers = null;

self.onmessage = ({ data }) => {
  if (data.canvases) layers = createBlinkLayers(...data.canvases);
  else layers.update(data);
};
