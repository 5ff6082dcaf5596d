// Where the game's main thread spends a phase, at a processor throttling: a fresh profile
// goes to the menu, then the phase named (level-start: from the level press to the clock's
// start, advert on; final-panel: the last pair's removal and the panel's entrance) runs under
// Chromium's sampling profiler, and the functions with the most time of their own are listed
// (wasm names need a build linked with --profiling-funcs). Not a test.
// Usage: node tools/web/profile_phase.mjs DIR [--throttle 4] [--phase level-start|final-panel]
//                                         [--top 30]
import {mkdtemp, rm} from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import {chromium} from 'playwright-core';
import {chromiumArgs, findChromium, PHONE} from '../../tests/web/browser.mjs';
import {query, tapButton, waitForQuery} from '../../tests/web/game_query.mjs';
import {waitForFirstFrame} from '../../tests/web/page.mjs';
import {startStaticServer} from './static_server.mjs';

function parseArgs(args) {
  const options = {folder: null, throttle: 4, phase: 'level-start', top: 30};
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--throttle') options.throttle = Number(args[++i]);
    else if (args[i] === '--phase') options.phase = args[++i];
    else if (args[i] === '--top') options.top = Number(args[++i]);
    else options.folder = args[i];
  }
  if (!options.folder || !(options.throttle >= 1) || !['level-start', 'final-panel'].includes(options.phase)) {
    console.error('usage: profile_phase.mjs DIR [--throttle N] [--phase level-start|final-panel] [--top N]');
    process.exit(2);
  }
  return options;
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const play = (page, test, timeout) => waitForQuery(page, 'play', test, timeout);

// The level's start from the press: the advert closed after a second, until the clock runs.
async function startLevel(page) {
  if (!(await tapButton(page, 'OnButtonLevel', 0, 20000))) throw new Error('no level button');
  if (!(await play(page, (p) => p.present || p.advert, 60000))) throw new Error('no level');
  const advert = await waitForQuery(page, 'ui', (u) => u.advert !== null, 3000);
  if (advert) {
    await pause(1000);
    await page.touchscreen.tap(advert.advert.closeX, advert.advert.closeY);
    await waitForQuery(page, 'ui', (u) => u.advert === null, 10000);
  }
  if (!(await play(page, (p) => p.present && p.startRunFlag, 60000))) throw new Error('no clock');
}

// Every pair but the last removed by taps; AT_LAST runs before the last pair's second tap.
async function clearBoard(page, atLast) {
  for (let stuck = 0; stuck < 200;) {
    const state = await query(page, 'play');
    const {pair} = await query(page, 'pair');
    if (!pair) {
      ++stuck;
      await pause(200);
      continue;
    }
    const last = state.cardAmount <= 2;
    await page.touchscreen.tap(pair[0].sx, pair[0].sy);
    await pause(120);
    if (last) await atLast();
    await page.touchscreen.tap(pair[1].sx, pair[1].sy);
    await play(page, (p) => p.cardAmount < state.cardAmount, 5000);
    if (last) return;
    await pause(300);
  }
  throw new Error('the board could not be cleared');
}

// Milliseconds per function: of its own (SELF) and with what it calls (TOTAL), most first.
function times(profile) {
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const parent = new Map();
  for (const n of profile.nodes) for (const c of n.children ?? []) parent.set(c, n.id);
  const nameOf = (n) => n.callFrame.functionName || `(${n.callFrame.url.split('/').pop() || 'anon'})`;
  const self = new Map(), total = new Map();
  for (let i = 0; i < profile.samples.length; ++i) {
    const ms = (profile.timeDeltas[i] ?? 0) / 1000;
    let node = byId.get(profile.samples[i]);
    self.set(nameOf(node), (self.get(nameOf(node)) ?? 0) + ms);
    const seen = new Set();
    for (; node; node = byId.get(parent.get(node.id))) {
      const name = nameOf(node);
      if (seen.has(name)) continue;
      seen.add(name);
      total.set(name, (total.get(name) ?? 0) + ms);
    }
  }
  const sorted = (m) => [...m.entries()].sort((a, b) => b[1] - a[1]);
  return {self: sorted(self), total: sorted(total)};
}

// The game's frames (runs of samples under its frame callback), each with its milliseconds and
// the time of each function in it with what it calls.
function frames(profile) {
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const parent = new Map();
  for (const n of profile.nodes) for (const c of n.children ?? []) parent.set(c, n.id);
  const out = [];
  let current = null;
  for (let i = 0; i < profile.samples.length; ++i) {
    const ms = (profile.timeDeltas[i] ?? 0) / 1000;
    const names = [];
    for (let node = byId.get(profile.samples[i]); node; node = byId.get(parent.get(node.id)))
      names.push(node.callFrame.functionName);
    if (!names.some((n) => n.includes('RunFrame'))) {
      current = null;
      continue;
    }
    if (!current) out.push(current = {ms: 0, total: new Map()});
    current.ms += ms;
    for (const name of new Set(names)) current.total.set(name, (current.total.get(name) ?? 0) + ms);
  }
  return out;
}

async function main() {
  const options = parseArgs(process.argv.slice(2));
  const {server, url} = await startStaticServer(options.folder);
  const dir = await mkdtemp(path.join(os.tmpdir(), 'profile-phase-'));
  const context = await chromium.launchPersistentContext(dir, {
    executablePath: findChromium(), args: chromiumArgs({gpu: true}), headless: true, ...PHONE});
  try {
    const page = context.pages()[0] ?? await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: options.throttle});
    await page.goto(url, {waitUntil: 'commit'});
    await waitForFirstFrame(page, 120000);
    if (!(await waitForQuery(page, 'state', (s) => s.scene === 'Menu', 60000))) throw new Error('no menu');
    await pause(2500);
    if (!(await tapButton(page, 'OnButtonDiff', 0, 20000))) throw new Error('no levels');
    await pause(1500);
    await cdp.send('Profiler.enable');
    await cdp.send('Profiler.setSamplingInterval', {interval: 200});
    const begin = () => cdp.send('Profiler.start');
    let profile;
    if (options.phase === 'level-start') {
      await begin();
      await startLevel(page);
      ({profile} = await cdp.send('Profiler.stop'));
    } else {
      await startLevel(page);
      await pause(2000);
      await clearBoard(page, begin);
      await play(page, (p) => p.gameOverType === 2, 20000);
      await pause(2500);
      ({profile} = await cdp.send('Profiler.stop'));
    }
    const total = (profile.endTime - profile.startTime) / 1000;
    console.log(`profile ${options.phase} at ${options.throttle}x: ${total.toFixed(0)} ms sampled`);
    const worst = frames(profile).sort((a, b) => b.ms - a.ms).slice(0, 6);
    for (const f of worst) {
      console.log(`-- a frame of ${f.ms.toFixed(1)} ms`);
      const parts = [...f.total.entries()].filter(([n]) => n && !/RunFrame|RunOneFrame|callUserCallback|runIter|browserIteration|Browser_mainLoop|js-to-wasm/.test(n))
                        .sort((a, b) => b[1] - a[1]).slice(0, 14);
      for (const [name, ms] of parts) console.log(`${ms.toFixed(1).padStart(9)} ms  ${name.slice(0, 140)}`);
    }
    const {self, total: all} = times(profile);
    for (const [label, list] of [['self', self], ['total', all]]) {
      console.log(`-- ${label}`);
      for (const [name, ms] of list.slice(0, options.top))
        console.log(`${ms.toFixed(1).padStart(9)} ms  ${name}`);
    }
  } finally {
    await context.close();
    await rm(dir, {recursive: true, force: true});
    server.close();
  }
}

main().catch((e) => {
  console.error(`profile_phase: ${e.message}`);
  process.exit(1);
});
