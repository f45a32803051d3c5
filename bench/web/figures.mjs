// SPDX-License-Identifier: MIT
// The browser edition's figures, measured from the browser's side in Debian's headless
// chromium: the site's transfer size, the time from navigation to the title screen on
// the screen (on a desktop, and on an emulated phone with its processor slowed 4x), the
// processor time of the whole browser while the page waits, and the slides' tick
// boundaries. Each figure stands beside a peer taken in the same run. Prints one
// tab-separated line per figure, as tools/bench does: figure, name, goal, measured,
// ratio, met/missed/info.
//
//   node bench/web/figures.mjs [runs] [--idle]    --idle: the idle figures alone
import { readFileSync, readdirSync } from "node:fs";
import { readdir, readFile } from "node:fs/promises";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import {
  GamePage, PHONE, TICK_MS, launchChromium, playToWhoMovesFirst, serveSite, siteDir,
} from "../../tests/browser/support/site.mjs";
import { MOVE_QUESTION, REPLACEMENT_QUESTION, TITLE_PROMPT } from "../../tests/browser/support/texts.mjs";

const idleOnly = process.argv.includes("--idle");
const runs = Number(process.argv.slice(2).find((arg) => arg !== "--idle") ?? 5);
const IDLE_SECONDS = 10;
const IDLE_ROUNDS = 3;
const SETTLE_SECONDS = 3;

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
  judged("Web: the whole site, gzip -9 (service worker and manifest included)", "<= 300 KB", 300 * 1024, compressed,
    `${(compressed / 1024).toFixed(1)} KB (${(raw / 1024).toFixed(1)} KB uncompressed)`);
}

// From navigation start to the end of drawing the present() that completed the title
// screen, in a fresh page each time; beside it, a static page of the same 25 rows as text
// in the same conditions. `options` are GamePage.open's.
async function timeToTitle(browser, site, options = {}) {
  const times = [];
  const peers = [];
  for (let run = 0; run < runs; ++run) {
    const game = await GamePage.open(browser, site.url, options);
    await game.waitForRow(22, TITLE_PROMPT);
    const { presents } = await game.record();
    const title = presents.find((p) => p.rows[21].includes(TITLE_PROMPT));
    times.push(title.drawn);
    const peer = await game.page.context().newPage();
    const cdp = await peer.context().newCDPSession(peer);
    if (options.prepare) await options.prepare(cdp);
    await peer.goto(`data:text/html;charset=utf-8,<pre>${encodeURIComponent(title.rows.join("\n"))}</pre>`);
    peers.push(await peer.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve(performance.now())))));
    await game.close();
  }
  return { time: median(times), peer: median(peers) };
}

async function startUp(browser, site) {
  const desktop = await timeToTitle(browser, site);
  judged("Web: navigation to the title screen drawn (headless chromium)", "<= 300 ms", 300, desktop.time,
    `${desktop.time.toFixed(1)} ms (median of ${runs}; a static page of its text: ${desktop.peer.toFixed(1)} ms)`);
  const slowPhone = (cdp) => cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  const phone = await timeToTitle(browser, site, { device: PHONE, prepare: slowPhone });
  judged("Web: the same on a phone (412x915 at 2.625, touch), processor slowed 4x", "<= 1 s", 1000, phone.time,
    `${phone.time.toFixed(1)} ms (median of ${runs}; a static page of its text: ${phone.peer.toFixed(1)} ms)`);
}

// The processor time of every thread of every process of the browser (the browser, its
// renderers, the GPU and utility processes), from /proc/<pid>/task/<tid>/schedstat (the
// nanoseconds each thread has run): the processes descending from this one, since
// playwright starts chromium as its child. In milliseconds.
function browserCpuMs() {
  const parents = new Map();
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, "utf8");
      parents.set(Number(entry), Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]));
    } catch {
      // The process has ended meanwhile.
    }
  }
  const family = new Set([process.pid]);
  let nanoseconds = 0;
  for (let grown = true; grown;) {
    grown = false;
    for (const [pid, parent] of parents) {
      if (family.has(pid) || !family.has(parent)) continue;
      family.add(pid);
      grown = true;
      try {
        for (const thread of readdirSync(`/proc/${pid}/task`)) {
          nanoseconds += Number(readFileSync(`/proc/${pid}/task/${thread}/schedstat`, "utf8").split(" ")[0]);
        }
      } catch {
        // The process has ended meanwhile.
      }
    }
  }
  return nanoseconds / 1e6;
}

async function taskDuration(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Performance.enable");
  return async () => {
    const { metrics } = await cdp.send("Performance.getMetrics");
    return metrics.find((m) => m.name === "TaskDuration").value * 1000;
  };
}

// One cell of a page blinking, as peers: by a timer toggling it every 229 ms, and by a
// CSS animation (which keeps the compositor drawing every frame, steps or not).
const CELL = "position:absolute;left:300px;top:200px;width:18px;height:32px;background:#aaa";
const TIMER_BLINK = `<body style="background:#000"><div id="cell" style="${CELL}"></div><script>
  let shown = true;
  setInterval(() => { shown = !shown; cell.style.visibility = shown ? "visible" : "hidden"; }, 229);</script>`;
const CSS_BLINK = `<body style="background:#000"><style>@keyframes blink { 50% { opacity: 0; } }</style>
  <div style="${CELL};animation:blink 457ms step-end infinite"></div>`;

// The states of the idle figures, each one page brought to it in a fresh context.
const IDLE_STATES = {
  async empty(browser) {
    const page = await (await browser.newContext()).newPage();
    await page.goto("about:blank");
    return page;
  },
  async timer(browser) {
    const page = await (await browser.newContext()).newPage();
    await page.setContent(TIMER_BLINK);
    return page;
  },
  async animation(browser) {
    const page = await (await browser.newContext()).newPage();
    await page.setContent(CSS_BLINK);
    return page;
  },
  async title(browser, site) {
    const game = await GamePage.open(browser, site.url);
    await game.waitForRow(22, TITLE_PROMPT);
    return game.page;
  },
  async menu(browser, site) {
    const game = await GamePage.open(browser, site.url);
    await game.waitForRow(22, TITLE_PROMPT);
    await game.press("x");
    await game.waitForText("h'1 ENTER gia to prOgramma anAlyshs");
    return game.page;
  },
  // The move question after the computer's first move: its marker "C" blinks, and the
  // cursor at the question; on a desktop, and on a phone held upright (the magnified
  // strip under the screen).
  question: (browser, site) => moveQuestion(browser, site),
  portrait: (browser, site) => moveQuestion(browser, site, PHONE),
};

async function moveQuestion(browser, site, device) {
  const game = await GamePage.open(browser, site.url, device ? { device } : {});
  await playToWhoMovesFirst(game);
  await game.press("1");
  await game.waitForRow(21, MOVE_QUESTION);
  await game.typeLine("5");
  await game.waitForRow(21, REPLACEMENT_QUESTION);
  await game.typeLine("1");
  await game.waitForRow(3, " 4 C ");
  await game.waitForRow(21, MOVE_QUESTION);
  return game.page;
}

// Each state alone in the browser, one after the other and round after round: 3 s to
// settle (the browser takes a second or two to close the previous state's context),
// then the whole browser's processor time and the page's main-thread task time over the
// same 10 s. The medians of the rounds.
async function idle(browser, site) {
  const spent = {};
  const mainThread = {};
  for (let round = 0; round < IDLE_ROUNDS; ++round) {
    for (const [name, reach] of Object.entries(IDLE_STATES)) {
      const page = await reach(browser, site);
      const readTasks = await taskDuration(page);
      await page.waitForTimeout(SETTLE_SECONDS * 1000);
      const [cpuBefore, tasksBefore] = [browserCpuMs(), await readTasks()];
      await page.waitForTimeout(IDLE_SECONDS * 1000);
      (spent[name] ??= []).push(browserCpuMs() - cpuBefore);
      (mainThread[name] ??= []).push((await readTasks()) - tasksBefore);
      await page.context().close();
    }
  }
  for (const table of [spent, mainThread]) for (const name of Object.keys(table)) table[name] = median(table[name]);
  const ms = (value) => `${value.toFixed(0)} ms`;
  const rounds = `median of ${IDLE_ROUNDS}`;
  const peers = `an empty page ${ms(spent.empty)}, one cell blinking by a 229 ms timer ${ms(spent.timer)}, ` +
    `by a CSS animation ${ms(spent.animation)}`;
  figure("Web: idle at the title screen, whole browser's CPU per 10 s", "-", `${ms(spent.title)} (${rounds}; ${peers})`,
    "-", "info");
  judged("Web: idle at the start menu's line, cursor blinking, whole browser's CPU per 10 s",
    "<= the 229 ms timer page", spent.timer, spent.menu, `${ms(spent.menu)} (${rounds})`);
  judged("Web: idle at the move question, marker and cursor blinking, whole browser's CPU per 10 s",
    "<= the 229 ms timer page", spent.timer, spent.question, `${ms(spent.question)} (${rounds}; the timer page ${ms(spent.timer)})`);
  judged("Web: the same on a phone held upright (412x915 at 2.625), the strip shown, whole browser's CPU per 10 s",
    "<= the 229 ms timer page", spent.timer, spent.portrait, `${ms(spent.portrait)} (${rounds}; the timer page ${ms(spent.timer)})`);
  judged("Web: idle at the title screen, main-thread CPU per 10 s", "< 10 ms", 10, mainThread.title,
    `${mainThread.title.toFixed(2)} ms (an empty page ${mainThread.empty.toFixed(2)} ms)`);
  figure("Web: idle at the move question, main-thread CPU per 10 s", "-",
    `${mainThread.question.toFixed(2)} ms (the 229 ms timer page ${mainThread.timer.toFixed(2)} ms)`, "-", "info");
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
    await game.close();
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
  if (!idleOnly) {
    await transferSize();
    await startUp(browser, site);
    await slides(browser, site);
  }
  await idle(browser, site);
} finally {
  await browser.close();
  site.close();
}
