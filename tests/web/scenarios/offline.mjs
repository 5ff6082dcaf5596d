// Offline play: after one visit the service worker holds every file of the build; with the
// network off the page reloads, the start-up screen and the menu draw, a level starts by taps,
// a pair goes, and a best time and a setting made offline are still there after another
// reload. A new build served later takes over under a new cache name and the old cache goes.
import {cp, mkdtemp, readFile, rm, writeFile} from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import {finishDist} from '../../../tools/web/finish_dist.mjs';
import {startStaticServer} from '../../../tools/web/static_server.mjs';
import {tapButton, waitForMenuReady, waitForQuery} from '../game_query.mjs';
import {openPhonePage, waitForFirstFrame} from '../page.mjs';
import {removeAPair, startLevel} from './game.mjs';

const CACHE_PREFIX = 'orchard-pairs-';

// The cache names of the build, and how many entries each holds.
async function cachesOf(page) {
  return page.evaluate(async () => {
    const names = (await caches.keys()).filter((name) => name.startsWith('orchard-pairs-'));
    return Promise.all(names.map(async (name) => ({name, entries: (await (await caches.open(name)).keys()).length})));
  });
}

// The worker's own list: the files it must hold.
async function workerFiles(folder) {
  const source = await readFile(path.join(folder, 'sw.js'), 'utf8');
  return JSON.parse(source.match(/const FILES = (\[.*\]);/)[1]);
}

async function waitForController(checks, page) {
  return checks.waitFor(page, 'the service worker controls the page after the first visit',
                        () => navigator.serviceWorker?.controller?.state === 'activated', null, 15000);
}

async function checkFirstVisit(checks, page, folder) {
  const firstFrameMs = await waitForFirstFrame(page);
  console.log(`info first drawn frame online ${firstFrameMs.toFixed(0)} ms after navigation`);
  if (!(await waitForController(checks, page))) return null;
  checks.check('the service worker is registered after the first frame',
               (await page.evaluate(() => window.__serviceWorker)) === 'registered');
  const files = await workerFiles(folder);
  const cached = await cachesOf(page);
  checks.check('one versioned cache holds every file of the build',
               cached.length === 1 && cached[0].name.startsWith(CACHE_PREFIX) &&
                   cached[0].entries === files.length,
               `${JSON.stringify(cached)} for ${files.length} files`);
  return cached[0]?.name ?? null;
}

async function checkPlaysOffline(checks, context, page, url, shotsDir) {
  await context.setOffline(true);
  await page.reload({waitUntil: 'domcontentloaded'});
  const firstFrameMs = await waitForFirstFrame(page);
  console.log(`info first drawn frame offline ${firstFrameMs.toFixed(0)} ms after navigation`);
  const start = await waitForQuery(page, 'state', (s) => Boolean(s.scene), 5000);
  checks.check('offline: the start-up screen draws', start?.scene === 'Startup', start?.scene);
  if (await startLevel(checks, page, 'offline')) await removeAPair(checks, page, shotsDir, 'offline');

  // A whole level played by the runner's own player, to make a best time with no network.
  await page.goto(`${url}?autoplay&difficulty=0&level=0&levels=1`, {waitUntil: 'domcontentloaded'});
  const record = (s) => typeof s.prefs?.RecordTime0_0 === 'number';
  const played = await waitForQuery(page, 'state', record, 90000);
  checks.check('offline: a level played to its end stores a best time', played !== null);
  if (!played) return;
  await page.waitForFunction(() => window.__webStore && !window.__webStore.pending, null, {timeout: 5000});
  await page.goto(url, {waitUntil: 'domcontentloaded'});
  await waitForFirstFrame(page);
  const after = await waitForQuery(page, 'state', (s) => s.scene === 'Menu', 15000);
  checks.check('offline: the best time is there after another reload',
               after?.prefs?.RecordTime0_0 === played.prefs.RecordTime0_0,
               `${played.prefs.RecordTime0_0} -> ${after?.prefs?.RecordTime0_0}`);

  // A setting changed offline is kept the same way.
  await waitForMenuReady(page);  // the menu ignores taps for a moment after it opens
  const sound = after?.selSound;
  const tapped = await tapButton(page, 'OnButtonSound', !sound);
  const changed = tapped && await waitForQuery(page, 'state', (s) => s.selSound === !sound, 3000);
  if (checks.check('offline: the sound button changes the setting', Boolean(changed))) {
    await page.waitForFunction(() => window.__webStore && !window.__webStore.pending &&
                                   window.__webStore.flushes > 0, null, {timeout: 5000});
    await page.reload({waitUntil: 'domcontentloaded'});
    await waitForFirstFrame(page);
    const kept = await waitForQuery(page, 'state', (s) => s.scene === 'Menu', 15000);
    checks.check('offline: the setting is kept after a reload', kept?.selSound === !sound,
                 `selSound ${sound} -> ${kept?.selSound}`);
  }
  await context.setOffline(false);
}

// A changed file makes a new build: the worker's cache name follows, and the old cache goes.
async function checkNewBuild(checks, page, folder, oldCache) {
  const manifest = path.join(folder, 'manifest.webmanifest');
  await writeFile(manifest, (await readFile(manifest, 'utf8')) + '\n');
  await finishDist(folder);
  await page.reload({waitUntil: 'domcontentloaded'});
  await waitForFirstFrame(page);
  // A loaded machine can take a while to fetch and cache the new build's files. The browser
  // looks for a new worker on its own schedule; it is asked again now and then, as a page left
  // open would be asked.
  await page.waitForFunction((old) => {
    caches.keys().then((names) => {
      window.__cacheNames = names.filter((name) => name.startsWith('orchard-pairs-'));
    });
    if (!(performance.now() - (window.__workerAskedAt ?? 0) < 2000)) {
      window.__workerAskedAt = performance.now();
      navigator.serviceWorker.getRegistration().then((r) => r && r.update()).catch(() => {});
    }
    const names = window.__cacheNames;
    return names !== undefined && names.length === 1 && names[0] !== old;
  }, oldCache, {timeout: 30000, polling: 200}).catch(() => {});
  const cached = await cachesOf(page);
  checks.check('a new build gets a new cache name and the old cache is gone',
               cached.length === 1 && cached[0].name !== oldCache,
               `${oldCache} -> ${cached.map((c) => c.name).join(', ')}`);
}

export async function checkOffline(checks, browser, _url, shotsDir, folder) {
  // A copy of its own: the last step changes it.
  const copy = await mkdtemp(path.join(os.tmpdir(), 'web-offline-'));
  await cp(folder, copy, {recursive: true});
  const {server, url} = await startStaticServer(copy);
  const {context, page, problems} = await openPhonePage(browser, url);
  try {
    const cache = await checkFirstVisit(checks, page, copy);
    if (!cache) return;
    await checkPlaysOffline(checks, context, page, url, shotsDir);
    await checkNewBuild(checks, page, copy, cache);
    checks.check('offline: no page errors', !problems.some((p) => p.startsWith('page error')),
                 problems.join('; '));
  } finally {
    await context.close();
    server.close();
    await rm(copy, {recursive: true, force: true});
  }
}
