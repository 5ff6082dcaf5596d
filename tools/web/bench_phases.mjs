// Times the game's own frames in a phone-shaped headless chromium (390 x 844 at scale 3, touch),
// phase by phase, with the processor throttled as a phone's is: a fresh profile plays LEVELS
// levels of difficulty 0 from the menu (the first from the level press with its full-screen
// advert, the next by play-again), removing every pair by taps, and goes back to the menu.
// Per phase (start-up, menu, level start, level at rest, pair removals, final panel, back to
// menu; level start and final panel for each level) it reports the frame median, p95 and worst,
// the drawn and undrawn frames (whether a frame made a draw call) with their medians, and the
// most texture bytes uploaded in one frame; and the first drawn frame. Each figure is the
// median of RUNS runs (default 5), each run printed too.
// The page is composited on SwiftShader (tests/web/browser.mjs); --no-gpu launches it with
// --disable-gpu instead (a browser without a GPU). Not a test: nothing here fails on time.
// Usage: node tools/web/bench_phases.mjs [DIR] [--runs N] [--throttle 1,4] [--levels N]
//                                        [--no-gpu] [--json FILE] [--address QUERY]
import {writeFile} from 'node:fs/promises';
import {mkdtemp, rm} from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';
import {chromiumArgs, findChromium, PHONE} from '../../tests/web/browser.mjs';
import {query, tapButton, tapTile, waitForQuery} from '../../tests/web/game_query.mjs';
import {waitForFirstFrame} from '../../tests/web/page.mjs';
import {FRAME_TIMING, frameFigures, median} from './frame_timing.mjs';
import {startStaticServer} from './static_server.mjs';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

function parseArgs(args) {
  const options = {folder: path.join(ROOT, 'build/web/dist'), runs: 5, throttle: [1, 4], levels: 2,
                   gpu: true, json: null, address: ''};
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--runs') options.runs = Number(args[++i]);
    else if (args[i] === '--throttle') options.throttle = (args[++i] ?? '').split(',').map(Number);
    else if (args[i] === '--levels') options.levels = Number(args[++i]);
    else if (args[i] === '--no-gpu') options.gpu = false;
    else if (args[i] === '--json') options.json = args[++i];
    else if (args[i] === '--address') options.address = args[++i] ?? '';
    else options.folder = args[i];
  }
  const bad = !Number.isInteger(options.runs) || options.runs < 1 || !Number.isInteger(options.levels) ||
              options.levels < 1 || options.throttle.some((t) => !(t >= 1));
  if (bad) {
    console.error('usage: bench_phases.mjs [DIR] [--runs N] [--throttle 1,4] [--levels N] [--no-gpu] ' +
                  '[--json FILE] [--address QUERY]');
    process.exit(2);
  }
  return options;
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const mark = (page, name) => page.evaluate((n) => { window.__mark = n; }, name);

// Waits for the level's "play" state to satisfy TEST; null on timeout.
const waitForPlay = (page, test, timeout) => waitForQuery(page, 'play', test, timeout);

// From a press (already made) to the clock's start; a full-screen advert is looked at for a
// second, then closed.
async function startLevel(page) {
  const level = await waitForPlay(page, (p) => p.present || p.advert, 60000);
  if (!level) throw new Error('the level never started');
  const advert = await waitForQuery(page, 'ui', (u) => u.advert !== null, 3000);
  if (advert) {
    await pause(1000);
    await page.touchscreen.tap(advert.advert.closeX, advert.advert.closeY);
    await waitForQuery(page, 'ui', (u) => u.advert === null, 10000);
  }
  if (!(await waitForPlay(page, (p) => p.present && p.startRunFlag, 60000)))
    throw new Error('the clock never started');
}

// Removes every pair by taps; the last removal begins the final panel.
async function clearBoard(page, label) {
  for (let stuck = 0; stuck < 200;) {
    const play = await query(page, 'play');
    if (play.cardAmount <= 0 || play.gameOverType === 2) return;
    const {pair} = await query(page, 'pair');
    if (!pair) {  // a reshuffle on its way, or the start not done
      ++stuck;
      await pause(200);
      continue;
    }
    const [a, b] = pair;
    const last = play.cardAmount <= 2;
    await mark(page, 'pair removals');
    // As a player's taps are taken: each once the board takes it (tests/web/game_query.mjs).
    await tapTile(page, a);
    await waitForQuery(page, 'board', (s) => s.seledCount === 1, 5000);
    if (last) await mark(page, `final panel ${label}`);
    await tapTile(page, b);
    const gone = await waitForPlay(page, (p) => p.cardAmount < play.cardAmount, 5000);
    if (!gone) ++stuck;
    if (last) return;
    await pause(350);
    await mark(page, 'level at rest');
    await pause(100);
  }
  throw new Error('the board could not be cleared');
}

async function run(url, throttle, options) {
  const profile = await mkdtemp(path.join(os.tmpdir(), 'bench-phases-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(), args: chromiumArgs({gpu: options.gpu}), headless: true, ...PHONE});
  try {
    await context.addInitScript(FRAME_TIMING);
    const page = context.pages()[0] ?? await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: throttle});
    await page.goto(url, {waitUntil: 'commit'});
    const firstFrame = await waitForFirstFrame(page, 120000);
    if (!(await waitForQuery(page, 'state', (s) => s.scene === 'Menu' && s.mainPage === 0, 60000)))
      throw new Error('the menu never showed');
    await mark(page, 'menu');
    await pause(2500);
    if (!(await tapButton(page, 'OnButtonDiff', 0, 20000)) ||
        !(await waitForQuery(page, 'state', (s) => s.mainPage === 10, 20000)))
      throw new Error('the levels never showed');
    await pause(1500);
    for (let level = 1; level <= options.levels; ++level) {
      await mark(page, `level start ${level}`);
      const pressed = level === 1 ? await tapButton(page, 'OnButtonLevel', 0, 20000)
                                  : await tapButton(page, 'OnButtonPlay', undefined, 20000);
      if (!pressed) throw new Error(`no button to start level ${level}`);
      await startLevel(page);
      await mark(page, 'level at rest');
      await pause(2000);
      await clearBoard(page, level);
      if (!(await waitForPlay(page, (p) => p.gameOverType === 2, 20000)))
        throw new Error('the final panel never showed');
      await pause(2500);  // the panel's entrance
      await mark(page, `final panel ${level} at rest`);
      await pause(1500);
    }
    await mark(page, 'back to menu');
    if (!(await tapButton(page, 'OnButtonExit', undefined, 20000)) ||
        !(await waitForQuery(page, 'state', (s) => s.scene === 'Menu', 30000)))
      throw new Error('the menu never came back');
    await pause(2000);
    await mark(page, 'end');
    const frames = await page.evaluate(() => window.__frames);
    return {firstFrame, frames};
  } finally {
    await context.close();
    await rm(profile, {recursive: true, force: true});
  }
}

// The phases' frames of one run, in the order they came.
function phasesOf(frames) {
  const phases = new Map();
  for (const f of frames) {
    if (f.mark === 'end') continue;
    if (!phases.has(f.mark)) phases.set(f.mark, []);
    phases.get(f.mark).push(f);
  }
  return phases;
}

const FIGURES = [
  ['median', 'ms'], ['p95', 'ms'], ['worst', 'ms'], ['drawn', ''], ['drawnMedian', 'ms'],
  ['undrawn', ''], ['undrawnMedian', 'ms'], ['mostBytes', 'B'],
];

function report(name, runs) {
  const figures = runs.map((r) => phasesOf(r.frames));
  const names = [...new Set(figures.flatMap((p) => [...p.keys()]))];
  console.log(`bench ${name}: first drawn frame median ${median(runs.map((r) => r.firstFrame)).toFixed(0)} ms` +
              `   runs ${runs.map((r) => r.firstFrame.toFixed(0)).join(' ')}`);
  const out = {firstFrame: runs.map((r) => r.firstFrame), phases: {}};
  for (const phase of names) {
    const each = figures.map((p) => frameFigures(p.get(phase) ?? []));
    out.phases[phase] = each;
    const cells = FIGURES.map(([key, unit]) => {
      const values = each.map((e) => e[key]).filter((v) => !Number.isNaN(v));
      const m = median(values);
      const shown = key === 'mostBytes' ? `${(m / 1e6).toFixed(2)}MB`
                                        : unit === 'ms' ? m.toFixed(1) : String(Math.round(m));
      return `${key} ${shown}`;
    });
    const worst = each.map((e) => (Number.isNaN(e.worst) ? '-' : e.worst.toFixed(0))).join(' ');
    console.log(`bench ${name}: ${phase.padEnd(24)} ${cells.join('  ')}   worst per run ${worst}`);
  }
  return out;
}

async function main() {
  const options = parseArgs(process.argv.slice(2));
  const {server, url} = await startStaticServer(options.folder);
  const address = url + (options.address ? `?${options.address}` : '');
  console.log(`info ${options.folder} at ${address}, ${options.runs} runs each, ` +
              `${options.gpu ? 'GPU compositing on SwiftShader' : '--disable-gpu'}`);
  const results = {};
  try {
    for (const throttle of options.throttle) {
      const runs = [];
      for (let i = 0; i < options.runs; ++i) {
        const started = Date.now();
        runs.push(await run(address, throttle, options));
        console.log(`info ${throttle}x run ${i + 1} took ${((Date.now() - started) / 1000).toFixed(0)} s`);
      }
      results[`${throttle}x`] = report(`${throttle}x`, runs);
    }
  } finally {
    server.close();
  }
  if (options.json) await writeFile(options.json, JSON.stringify(results));
}

await main();
