// Times the browser game in a phone-shaped headless chromium (390 x 844 at scale 3, touch):
// the first drawn frame with a fresh profile, over a throttled link (9.6 Mbit/s, 150 ms round
// trips) and on a second visit (service worker warm), and a tap to the frame that shows it:
// from the page's rAF stamps and the game's frame counter, and as the browser's event timing
// saw it on screen.
// Prints each run and the median of RUNS (default 5). Not a test: nothing here fails on time.
// Usage: node tools/web/bench_web.mjs [DIR] [--runs N] [--only fresh,throttled,warm,tap]
import {mkdtemp, rm} from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';
import {chromiumArgs, findChromium, PHONE} from '../../tests/web/browser.mjs';
import {findJoinablePair, query, tapButton, waitForQuery} from '../../tests/web/game_query.mjs';
import {waitForFirstFrame} from '../../tests/web/page.mjs';
import {startStaticServer} from './static_server.mjs';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const THROTTLED = {offline: false, latency: 150, downloadThroughput: 9.6e6 / 8,
                   uploadThroughput: 9.6e6 / 8};

function parseArgs(args) {
  const options = {folder: path.join(ROOT, 'build/web/dist'), runs: 5,
                   only: ['fresh', 'throttled', 'warm', 'tap']};
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--runs') options.runs = Number(args[++i]);
    else if (args[i] === '--only') options.only = (args[++i] ?? '').split(',');
    else options.folder = args[i];
  }
  if (!Number.isInteger(options.runs) || options.runs < 1) {
    console.error('usage: bench_web.mjs [DIR] [--runs N] [--only fresh,throttled,warm,tap]');
    process.exit(2);
  }
  return options;
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

// Every rAF callback the game's loop asks for is followed by `__afterFrame`, when one is set.
const FRAME_HOOK = () => {
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => raf((stamp) => {
    callback(stamp);
    if (window.__afterFrame) window.__afterFrame(stamp);
  });
  // Each release: its event time, when the page got it, and the game frame then.
  window.__releases = [];
  window.addEventListener('touchend', (e) => {
    const board = JSON.parse(Module.ccall('web_query', 'string', ['string'], ['board']));
    window.__releases.push({stamp: e.timeStamp, seen: performance.now(), frame: board.frame});
  }, true);
  // The browser's own measure of each release: from its time stamp to the moment the next
  // frame after its handlers was on screen (8 ms steps; none under 16 ms are reported).
  window.__presented = new Map();
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      if (entry.name === 'pointerup') window.__presented.set(entry.startTime, entry.duration);
    }
  }).observe({type: 'event', durationThreshold: 16});
};

// A browser with a profile of its own, so every run starts with nothing cached.
async function freshBrowser() {
  const profile = await mkdtemp(path.join(os.tmpdir(), 'bench-web-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(), args: chromiumArgs(), headless: true, ...PHONE});
  await context.addInitScript(FRAME_HOOK);
  return {context, close: async () => {
    await context.close();
    await rm(profile, {recursive: true, force: true});
  }};
}

async function firstFrame(context, url, network) {
  const page = await context.newPage();
  if (network) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', network);
  }
  await page.goto(url, {waitUntil: 'commit'});
  const ms = await waitForFirstFrame(page, 60000);
  return {page, ms};
}

async function fresh(url, network) {
  const browser = await freshBrowser();
  try {
    const {ms} = await firstFrame(browser.context, url, network);
    return ms;
  } finally {
    await browser.close();
  }
}

// The first visit installs the service worker and fills its cache; the second is timed.
async function warm(url) {
  const browser = await freshBrowser();
  try {
    const {page} = await firstFrame(browser.context, url);
    await page.evaluate(async () => {
      if (!navigator.serviceWorker) return;
      const deadline = performance.now() + 15000;
      while (!navigator.serviceWorker.controller && performance.now() < deadline) {
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
    });
    await page.waitForTimeout(500);
    await page.close();
    const second = await firstFrame(browser.context, url);
    return second.ms;
  } finally {
    await browser.close();
  }
}

// A finger's tap: down, held for HOLD_MS as a real tap is, then up.
const HOLD_MS = 60;
async function fingerTap(cdp, x, y) {
  const point = [{x, y, id: 1}];
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: point});
  await new Promise((resolve) => setTimeout(resolve, HOLD_MS));
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}

// Arms the frame hook to note the first frame whose board differs in `field`, taps (x, y) and
// returns, from the release as the page got it: the end of that frame, the start of the next
// frame (when the drawn one is on screen) and the game frames between; and from the release's
// time stamp, when the browser had the frame after it on screen (the same frame when the game
// frames between are 1).
async function timeTap(page, cdp, x, y, field) {
  await page.evaluate((f) => {
    const first = JSON.parse(Module.ccall('web_query', 'string', ['string'], ['board']));
    window.__seen = null;
    window.__next = null;
    window.__afterFrame = (stamp) => {
      if (window.__seen) {
        if (window.__next === null && stamp > window.__seen.stamp) window.__next = stamp;
        return;
      }
      const ended = performance.now();
      const board = JSON.parse(Module.ccall('web_query', 'string', ['string'], ['board']));
      if (board[f] !== first[f]) window.__seen = {stamp, ended, frame: board.frame};
    };
  }, field);
  const taps = await page.evaluate(() => window.__releases.length);
  await fingerTap(cdp, x, y);
  await page.waitForFunction(() => window.__next !== null, null, {timeout: 5000});
  await page.waitForTimeout(200);  // the browser reports the presentation a little later
  return page.evaluate((n) => {
    const release = window.__releases[n];
    const result = {ended: window.__seen.ended - release.seen, shown: window.__next - release.seen,
                    queued: release.seen - release.stamp, frames: window.__seen.frame - release.frame,
                    presented: window.__presented.get(release.stamp) ?? 16};
    window.__afterFrame = null;
    return result;
  }, taps);
}

async function openLevel(page) {
  await waitForQuery(page, 'state', (s) => s.scene === 'Menu' && s.mainPage === 0, 15000);
  await page.waitForTimeout(600);
  await tapButton(page, 'OnButtonDiff', 0);
  await waitForQuery(page, 'state', (s) => s.mainPage === 10);
  await page.waitForTimeout(600);
  await tapButton(page, 'OnButtonLevel', 0);
  await waitForQuery(page, 'state', (s) => s.scene === 'MainGame', 10000);
  const ui = await waitForQuery(page, 'ui', (u) => u.advert !== null, 2500);
  if (ui) {
    await page.touchscreen.tap(ui.advert.closeX, ui.advert.closeY);
    await waitForQuery(page, 'ui', (u) => u.advert === null, 3000);
  }
  await waitForQuery(page, 'tiles', (t) => t.tiles.some((x) => x.onScreen), 10000);
  await page.waitForTimeout(2500);  // the deal settles and the clock starts
}

// Selecting a tile and removing a pair, `runs` times each, in one level.
async function taps(url, runs) {
  const browser = await freshBrowser();
  const results = {select: [], remove: []};
  try {
    const {page} = await firstFrame(browser.context, url);
    await openLevel(page);
    const cdp = await browser.context.newCDPSession(page);
    for (let i = 0; i < runs; ++i) {
      const pair = await findJoinablePair(page);
      if (!pair) break;
      const [a, b] = pair;
      results.select.push(await timeTap(page, cdp, a.sx, a.sy, 'seledCount'));
      await page.waitForTimeout(300);
      results.remove.push(await timeTap(page, cdp, b.sx, b.sy, 'cardAmount'));
      await page.waitForTimeout(700);
    }
    const state = await query(page, 'state');
    console.log(`info tapped in ${state.scene}, ${state.tileText}`);
  } finally {
    await browser.close();
  }
  return results;
}

async function main() {
  const options = parseArgs(process.argv.slice(2));
  const {server, url} = await startStaticServer(options.folder);
  console.log(`info ${options.folder} at ${url}, ${options.runs} runs each`);
  const report = (name, values, unit = 'ms') => console.log(
      `bench ${name.padEnd(34)} median ${median(values).toFixed(1).padStart(7)} ${unit}   ` +
      `runs ${values.map((v) => v.toFixed(1)).join(' ')}`);
  try {
    const timed = {
      fresh: () => fresh(url),
      throttled: () => fresh(url, THROTTLED),
      warm: () => warm(url),
    };
    for (const name of ['fresh', 'throttled', 'warm']) {
      if (!options.only.includes(name)) continue;
      const values = [];
      for (let i = 0; i < options.runs; ++i) values.push(await timed[name]());
      report(`first drawn frame, ${name}`, values);
    }
    if (options.only.includes('tap')) {
      const results = await taps(url, options.runs);
      for (const kind of ['select', 'remove']) {
        report(`tap to end of frame, ${kind}`, results[kind].map((r) => r.ended));
        report(`tap to next frame, ${kind}`, results[kind].map((r) => r.shown));
        report(`tap to frame on screen, ${kind}`, results[kind].map((r) => r.presented));
        report(`frames from tap, ${kind}`, results[kind].map((r) => r.frames), 'frames');
        report(`release queued in the browser, ${kind}`, results[kind].map((r) => r.queued));
      }
    }
  } finally {
    server.close();
  }
}

await main();
