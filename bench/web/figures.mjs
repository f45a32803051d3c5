// SPDX-License-Identifier: MIT
// The browser edition's figures, measured from the browser's side in Debian's headless
// chromium: the site's transfer size, the time from navigation to the title screen on
// the screen, the page's processor time while it waits, and the slides' tick boundaries.
// Each figure stands beside a peer taken in the same run. Prints one tab-separated line
// per figure, as tools/bench does: figure, name, goal, measured, ratio, met/missed/info.
//
//   node bench/web/figures.mjs [runs]
import { readdir, readFile } from "node:fs/promises";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import {
  GamePage, TICK_MS, launchChromium, playToWhoMovesFirst, serveSite, siteDir,
} from "../../tests/browser/support/site.mjs";

const runs = Number(process.argv[2] ?? 5);
const IDLE_SECONDS = 10;
const MOVE_QUESTION = "DVste ton ariumO poy uElete na antikatastHsete ?";
const REPLACEMENT_QUESTION = "DVste ton ariumO, o opoIos antikauistA ton";
const TITLE_PROMPT = "Gia eIsodo sto paixnIdi patHste Allo koympI.";

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function figure(name, goal, measured, ratio, verdict) {
  const text = (value) => (typeof value === "number" ? value.toPrecision(3) : value);
  console.log(["figure", name, goal, measured, text(ratio), verdict].join("\t"));
}

function judged(name, goal, limit, value, measured, smallerIsBetter = true) {
  const ratio = value / limit;
  figure(name, goal, measured, ratio, (smallerIsBetter ? value <= limit : value >= limit) ? "met" : "missed");
}

async function transferSize() {
  let raw = 0;
  let compressed = 0;
  for (const file of await readdir(siteDir)) {
    const body = await readFile(join(siteDir, file));
    raw += body.length;
    compressed += gzipSync(body, { level: 9 }).length;
  }
  judged("Web: the whole site, gzip -9", "<= 300 KB", 300 * 1024, compressed,
    `${(compressed / 1024).toFixed(1)} KB (${(raw / 1024).toFixed(1)} KB uncompressed)`);
}

// From navigation start to the end of drawing the present() that completed the title
// screen, in a fresh page each time; beside it, a static page of the same 25 rows as text.
async function startUp(browser, site) {
  const times = [];
  const peers = [];
  for (let run = 0; run < runs; ++run) {
    const game = await GamePage.open(browser, site.url);
    await game.waitForRow(22, TITLE_PROMPT);
    const { presents } = await game.record();
    const title = presents.find((p) => p.rows[21].includes(TITLE_PROMPT));
    times.push(title.drawn);
    await game.page.close();
    const peer = await browser.newPage();
    await peer.goto(`data:text/html;charset=utf-8,<pre>${encodeURIComponent(title.rows.join("\n"))}</pre>`);
    peers.push(await peer.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve(performance.now())))));
    await peer.close();
  }
  judged("Web: navigation to the title screen drawn (headless chromium)", "<= 300 ms", 300, median(times),
    `${median(times).toFixed(1)} ms (median of ${runs}; a static page of its text: ${median(peers).toFixed(1)} ms)`);
}

async function taskDuration(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Performance.enable");
  return async () => {
    const { metrics } = await cdp.send("Performance.getMetrics");
    return metrics.find((m) => m.name === "TaskDuration").value * 1000;
  };
}

// The page's main-thread task time over the same 10 s at the title, at the start menu's
// line with the cursor blinking, at the move question with the computer's blinking
// marker on the screen as well, and in two peers: an empty page, and
// a page that redraws a 720x400 canvas every frame as a screen refresh loop does.
async function idle(browser, site) {
  const title = await GamePage.open(browser, site.url);
  await title.waitForRow(22, TITLE_PROMPT);
  const menu = await GamePage.open(browser, site.url);
  await menu.waitForRow(22, TITLE_PROMPT);
  await menu.press("x");
  await menu.waitForText("h'1 ENTER gia to prOgramma anAlyshs");
  const question = await GamePage.open(browser, site.url);
  await playToWhoMovesFirst(question);
  await question.press("1");
  await question.waitForRow(21, MOVE_QUESTION);
  await question.typeLine("5");
  await question.waitForRow(21, REPLACEMENT_QUESTION);
  await question.typeLine("1");
  await question.waitForRow(3, " 4 C ");
  await question.waitForRow(21, MOVE_QUESTION);
  const empty = await browser.newPage();
  await empty.goto("about:blank");
  const refresh = await browser.newPage();
  await refresh.setContent(`<canvas width=720 height=400></canvas><script>
    const c = document.querySelector("canvas").getContext("2d"); const im = c.createImageData(720, 400);
    (function frame() { c.putImageData(im, 0, 0); requestAnimationFrame(frame); })();</script>`);
  const pages = { title: title.page, menu: menu.page, question: question.page, empty, refresh };
  const readers = {};
  for (const [name, page] of Object.entries(pages)) readers[name] = await taskDuration(page);
  const before = {};
  for (const [name, read] of Object.entries(readers)) before[name] = await read();
  await new Promise((resolve) => setTimeout(resolve, IDLE_SECONDS * 1000));
  const spent = {};
  for (const [name, read] of Object.entries(readers)) spent[name] = (await read()) - before[name];
  const peers = `an empty page ${spent.empty.toFixed(2)} ms, a canvas redrawn every frame ${spent.refresh.toFixed(0)} ms`;
  judged("Web: idle at the title screen, main-thread CPU per 10 s", "< 10 ms", 10, spent.title,
    `${spent.title.toFixed(2)} ms (${peers})`);
  judged("Web: idle at the start menu's line, cursor blinking, CPU per 10 s", "< 10 ms", 10, spent.menu,
    `${spent.menu.toFixed(2)} ms`);
  judged("Web: idle at the move question, marker blinking, CPU per 10 s", "< 10 ms", 10, spent.question,
    `${spent.question.toFixed(2)} ms (the computer's marker "C" blinking)`);
  for (const page of Object.values(pages)) await page.close();
}

// The slides timed by the present() calls the page was given: the tick boundaries crossed
// from the frame that begins the first pause to the frame after the last step, and each
// frame's delay after the boundary it waited for. The computer's first step follows its
// 0.4 s pause with no frame between (nothing changed), so its i-th frame waits for
// boundary 7 + i.
function timed({ presents, keydowns }, origin, from, isLast, pauses) {
  const enter = keydowns.filter((k) => k.key === "Enter").at(-1).at;
  const frames = presents.slice(from).filter((p) => p.at > enter);
  const last = frames.findIndex(isLast);
  const tick = (at) => Math.floor((at - origin) / TICK_MS);
  const first = tick(frames[0].at);
  const delays = [];
  for (let i = 1; i <= last; ++i) {
    const boundary = origin + (first + pauses(i)) * TICK_MS;
    delays.push(frames[i].at - boundary);
  }
  return { crossed: tick(frames[last].at) - first, ticks: (frames[last].at - frames[0].at) / TICK_MS, delays };
}

async function slides(browser, site) {
  const player = [];
  const computer = [];
  const delays = [];
  for (let run = 0; run < runs; ++run) {
    const game = await GamePage.open(browser, site.url);
    await playToWhoMovesFirst(game);
    await game.press("1");
    await game.waitForRow(21, MOVE_QUESTION);
    const origin = await game.origin();
    let from = (await game.record()).presents.length;
    await game.typeLine("5");
    await game.waitForRow(21, REPLACEMENT_QUESTION);
    const p = timed(await game.record(), origin, from, (f) => f.rows[20].startsWith(REPLACEMENT_QUESTION), (i) => i);
    from = (await game.record()).presents.length;
    await game.typeLine("1");
    await game.waitForRow(3, " 4 C ");
    await game.waitForRow(21, MOVE_QUESTION);
    const c = timed(await game.record(), origin, from, (f) => f.rows[2].includes(" 4 C ") && f.rows[20].startsWith(MOVE_QUESTION),
      (i) => 7 + i);
    player.push(p);
    computer.push(c);
    delays.push(...p.delays, ...c.delays);
    await game.page.close();
  }
  const describe = (list, ideal) => {
    const crossed = [...new Set(list.map((s) => s.crossed))].join(", ");
    const ticks = list.map((s) => s.ticks);
    return { text: `${crossed} boundaries crossed (ideal ${ideal}); ${median(ticks).toFixed(2)} ticks long`, ok: list.every((s) => s.crossed === ideal) };
  };
  const pd = describe(player, 35);
  const cd = describe(computer, 44);
  figure("Web: player's slide (35 x 0.06 s), tick boundaries crossed", "35", `${pd.text} (${runs} runs)`, "-", pd.ok ? "met" : "missed");
  figure("Web: computer's move (0.4 s + 37 x 0.06 s), tick boundaries crossed", "7 + 37 = 44", `${cd.text} (${runs} runs)`, "-", cd.ok ? "met" : "missed");
  const worst = Math.max(...delays);
  figure("Web: frame after its tick boundary, median and worst", "-", `${median(delays).toFixed(2)} ms, worst ${worst.toFixed(2)} ms`, "-", "info");
}

const site = await serveSite();
const browser = await launchChromium();
try {
  await transferSize();
  await startUp(browser, site);
  await slides(browser, site);
  await idle(browser, site);
} finally {
  await browser.close();
  site.close();
}
