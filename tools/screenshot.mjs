// SPDX-License-Identifier: MIT
// The README's picture of the match screen: the built site in Debian's headless
// chromium, a match of five numbers played to the player's second move with the
// analysis listing asked for, and the screen (the page's 720x400 canvas shown at twice
// its size) saved as a PNG.
//
//   node tools/screenshot.mjs OUT.png
import { GamePage, launchChromium, serveSite, typeSetup } from "../tests/browser/support/site.mjs";

const out = process.argv[2];
if (!out) {
  console.error("usage: node tools/screenshot.mjs OUT.png");
  process.exit(2);
}

const site = await serveSite();
const browser = await launchChromium();
try {
  const game = await GamePage.open(browser, site.url);
  await game.waitForRow(22, "Gia eIsodo sto paixnIdi patHste Allo koympI.");
  await game.press("x");
  await game.waitForText("h'1 ENTER gia to prOgramma anAlyshs");
  await typeSetup(game, ["11", "6", "9", "14", "3"]);
  await game.press("1");
  // The player takes 11 down to 2, which leaves the computer no good move: it answers
  // with a random one, and the analysis then has good moves to show.
  await game.waitForText("DVste ton ariumO poy uElete na antikatastHsete ?");
  await game.typeLine("11");
  await game.waitForText("apO 0 mExri kai 10 ?");
  await game.typeLine("2");
  await game.waitForText(" C ");
  await game.waitForText("An uElete    anAlysh   dVste A");
  await game.typeLine("A");
  await game.waitForText("EPITREPTeS KINhSEIS");
  await game.page.waitForTimeout(200);
  // The canvas and the layers over it, blinking ones shown.
  const clip = await game.page.$eval("#screen", (canvas) => {
    const box = canvas.getBoundingClientRect();
    return { x: box.x, y: box.y, width: box.width, height: box.height };
  });
  await game.page.screenshot({ path: out, clip, animations: "disabled", caret: "hide" });
  console.log(out);
} finally {
  await browser.close();
  site.close();
}
