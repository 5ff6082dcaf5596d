// The page's store when it is not the game's alone, and a page whose data file is damaged:
// a store whose first open throws keeps its better record and takes a better one; storage
// cleared in the middle of a level is opened afresh and the level's record reaches it; a
// missing or cut data file is told on the page rather than loading forever.
import path from 'node:path';
import {query, waitForQuery} from '../game_query.mjs';
import {waitForFirstFrame} from '../page.mjs';
import {PHONE} from '../browser.mjs';

const LEVEL = '?autoplay&difficulty=0&level=0&levels=2';

// The first IndexedDB open of the page throws; later ones work.
const REFUSE_FIRST_OPEN = () => {
  const open = IDBFactory.prototype.open;
  let refused = false;
  IDBFactory.prototype.open = function (...args) {
    if (!refused) {
      refused = true;
      throw new DOMException('refused for the test', 'UnknownError');
    }
    return open.apply(this, args);
  };
};

async function storeSettled(page, flushesBefore, timeout = 15000) {
  return page.waitForFunction(
      (n) => window.__webStore && !window.__webStore.readFailed && !window.__webStore.pending &&
          window.__webStore.flushes > n,
      flushesBefore, {timeout}).then(() => true, () => false);
}

// Puts VALUES into the saved store of CONTEXT, as an earlier session would have left them.
async function seedStore(context, url, values) {
  const page = await context.newPage();
  await page.goto(url, {waitUntil: 'domcontentloaded'});
  await waitForFirstFrame(page);
  await waitForQuery(page, 'state', (s) => s.scene === 'Menu', 15000);
  const before = await page.evaluate((v) => {
    const file = '/store/prefs.txt';
    let store = {version: 1, values: {}};
    try {
      store = JSON.parse(FS.readFile(file, {encoding: 'utf8'}));
    } catch (e) {
      // none yet
    }
    Object.assign(store.values, v);
    FS.writeFile(file, JSON.stringify(store));
    const n = window.__webStore.flushes;
    Module.webFlushStore();
    return n;
  }, values);
  await storeSettled(page, before);
  await page.close();
}

// The record of difficulty 0 level 0 that a fresh page of CONTEXT reads.
async function storedRecord(context, url) {
  const page = await context.newPage();
  await page.goto(url, {waitUntil: 'domcontentloaded'});
  await waitForFirstFrame(page);
  const menu = await waitForQuery(page, 'state', (s) => s.scene === 'Menu', 15000);
  await page.close();
  return {time: menu?.prefs?.RecordTime0_0, count: menu?.prefs?.RecordCount0_0};
}

// The bot plays a level of difficulty 0 level 0 to its end, on a page made unlucky by INIT;
// DURING runs once the level is dealt. The page is left once the game holds COUNT as the
// level's record count (the store read and the record offered) and the store has settled.
async function playLevel(context, url, {init, during, count}) {
  const page = await context.newPage();
  if (init) await page.addInitScript(init);
  await page.goto(url + LEVEL, {waitUntil: 'domcontentloaded'});
  await waitForFirstFrame(page);
  const dealt = await waitForQuery(page, 'board', (b) => b.cardAmount > 0, 20000);
  if (dealt && during) await during(page);
  const ended = dealt && await waitForQuery(page, 'board', (b) => b.cardAmount === 0, 120000);
  const recorded = Boolean(ended) &&
      await waitForQuery(page, 'state', (s) => s.prefs?.RecordCount0_0 === count, 20000);
  const settled = Boolean(recorded) && await page.waitForFunction(
      () => !window.__webStore.readFailed && !window.__webStore.pending, null,
      {timeout: 15000}).then(() => true, () => false);
  const store = await page.evaluate(() => ({...window.__webStore}));
  await page.close();
  return {ended: Boolean(ended), settled, store};
}

async function checkLateStore(checks, browser, url) {
  const cases = [
    {what: 'a worse run', stored: 10.0, better: false},
    {what: 'a better run', stored: 900.0, better: true},
  ];
  for (const c of cases) {
    const context = await browser.newContext(PHONE);
    await seedStore(context, url, {RecordTime0_0: {f: c.stored}, RecordCount0_0: {i: 7}});
    const played = await playLevel(context, url, {init: REFUSE_FIRST_OPEN, count: c.better ? 8 : 7});
    checks.check(`first IndexedDB open throwing, ${c.what}: the level ends, its record is offered and the store settles`,
                 played.ended && played.settled, JSON.stringify(played.store));
    const after = await storedRecord(context, url);
    const kept = c.better ? after.time > 10 && after.time < c.stored && after.count === 8
                          : after.time === c.stored && after.count === 7;
    checks.check(`first IndexedDB open throwing, ${c.what}: the store holds ` +
                     (c.better ? 'the new time and count 8' : `${c.stored} s / 7`),
                 kept, `${after.time} s / ${after.count}`);
    await context.close();
  }
}

// Storage cleared while a level is played (as the browser's "clear site data" does, closing
// the game's database under it): the level's record is stored all the same.
async function checkClearedMidLevel(checks, browser, url) {
  const context = await browser.newContext(PHONE);
  await seedStore(context, url, {SelFruit: {i: 2}});
  const played = await playLevel(context, url, {
    count: 1,
    during: async (page) => {
      const cdp = await context.newCDPSession(page);
      await cdp.send('Storage.clearDataForOrigin',
                     {origin: new URL(url).origin, storageTypes: 'indexeddb'});
    },
  });
  checks.check('storage cleared mid-level: the level ends and the store is written again',
               played.ended && played.settled && played.store.reopened > 0,
               JSON.stringify(played.store));
  const after = await storedRecord(context, url);
  checks.check('storage cleared mid-level: the record is there after a reload',
               after.time > 5 && after.count === 1, `${after.time} s / ${after.count}`);
  await context.close();
}

// A data file that is missing or cut short: the page says so within 10 s.
async function checkDamagedData(checks, browser, url, shotsDir) {
  const cases = [
    {what: 'missing', answer: (route) => route.fulfill({status: 404, body: 'not found'})},
    {what: 'cut short', answer: async (route) => {
      const response = await route.fetch();
      const body = await response.body();
      await route.fulfill({response, body: body.subarray(0, Math.floor(body.length / 2))});
    }},
  ];
  for (const c of cases) {
    const context = await browser.newContext(PHONE);
    await context.route(/index\.[0-9a-f]{12}\.data$/, c.answer);
    const page = await context.newPage();
    const started = Date.now();
    await page.goto(url, {waitUntil: 'domcontentloaded'});
    const shown = await page.waitForFunction(() => {
      const box = document.getElementById('unsupported');
      return !box.hidden && /Please reload the page/.test(box.textContent);
    }, null, {timeout: 10000}).then(() => true, () => false);
    const seconds = (Date.now() - started) / 1000;
    const text = await page.evaluate(() => document.getElementById('unsupported').textContent.trim());
    checks.check(`a data file ${c.what} is told on the page within 10 s`, shown,
                 `${seconds.toFixed(1)} s: ${text.replace(/\s+/g, ' ')}`);
    await page.screenshot({path: path.join(shotsDir, `store-data-${c.what.replace(' ', '-')}.png`)});
    await context.close();
  }
}

export async function checkStore(checks, browser, url, shotsDir) {
  await checkDamagedData(checks, browser, url, shotsDir);
  await checkLateStore(checks, browser, url);
  await checkClearedMidLevel(checks, browser, url);
}
