// The page's store when it is not the game's alone, and a page whose data file is damaged:
// a store whose first open throws keeps its better record and takes a better one; storage
// cleared in the middle of a level is opened afresh and the level's record reaches it; a
// missing or cut data file is told on the page rather than loading forever.
import path from 'node:path';
import {query, waitForQuery} from '../game_query.mjs';
import {waitForFirstFrame} from '../page.mjs';
import {PHONE} from '../browser.mjs';
import {putStoredValues, readStoredEntries} from '../stored_values.mjs';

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

// Puts VALUES into the saved store of CONTEXT, as an earlier session would have left them.
async function seedStore(context, url, values) {
  const page = await context.newPage();
  await page.goto(url, {waitUntil: 'domcontentloaded'});
  await waitForFirstFrame(page);
  await waitForQuery(page, 'state', (s) => s.scene === 'Menu', 15000);
  await putStoredValues(page, values);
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
// level's record count (the store read and the record offered) and the store has settled;
// with KEEP it is left open (as `page`). The game's store log lines are in `lines`.
async function playLevel(context, url, {init, during, count, keep}) {
  const page = await context.newPage();
  const lines = [];
  page.on('console', (message) => {
    if (message.text().includes('Preferences:')) lines.push(message.text());
  });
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
  if (!keep) await page.close();
  return {ended: Boolean(ended), settled, store, lines, page: keep ? page : null};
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

// Two tabs of one site play the same level; the slower one began first, so it read the store
// before the faster one stored its time. Its worse time, offered last, must not replace the
// better one (a tab that merged with its own copy of the store did).
export async function checkTwoTabs(checks, browser, url, shotsDir) {
  const context = await browser.newContext(PHONE);
  await seedStore(context, url, {SelFruit: {i: 2}});
  const open = async (address) => {
    const page = await context.newPage();
    await page.goto(address, {waitUntil: 'domcontentloaded'});
    await waitForFirstFrame(page);
    return page;
  };
  // The game's clock when the board is dealt, and when it is cleared; then the level's end (its
  // record offered) and the store settled.
  const clock = async (page, test, timeout) => (await waitForQuery(page, 'board', test, timeout)) &&
      (await query(page, 'state')).time;
  const dealt = (page) => clock(page, (b) => b.cardAmount > 0, 20000);
  const cleared = async (page) => {
    const at = await clock(page, (b) => b.cardAmount === 0, 120000);
    const over = at && await waitForQuery(page, 'play', (p) => p.gameOverType !== 0, 20000);
    const settled = Boolean(over) && await page.waitForFunction(
        () => !window.__webStore.pending, null, {timeout: 15000}).then(() => true, () => false);
    return settled && at;
  };
  const slow = await open(url + LEVEL + '&mistakes=0.6');
  const slowDealt = await dealt(slow);
  const fast = await open(url + LEVEL);
  const fastDealt = await dealt(fast);
  const fastCleared = slowDealt && fastDealt && await cleared(fast);
  const fastRecord = fastCleared && await waitForQuery(fast, 'state', (s) => s.prefs?.RecordCount0_0 === 1);
  const fastTime = fastRecord?.prefs?.RecordTime0_0;
  const slowPlaying = (await query(slow, 'board')).cardAmount > 0;
  checks.check('two tabs: the faster tab stores its time while the slower one, begun first, plays on',
               Boolean(fastRecord) && slowPlaying, `${fastTime} s`);
  // The slower tab's is the last write.
  await fast.close();
  const slowCleared = slowPlaying && await cleared(slow);
  // Its final panel shows the better time stored, not "New best!" (the bot soon goes on).
  const panel = slowCleared && await waitForQuery(slow, 'layout',
                                                  (l) => l.ui.some((e) => /^FinalPanel\//.test(e.name)), 5000);
  await slow.screenshot({path: path.join(shotsDir, 'store-two-tabs-slower.png')});
  checks.check('two tabs: the slower tab\'s final panel does not call its time a new best',
               Boolean(panel) && !panel.ui.some((e) => /NewBest/.test(e.name)),
               (panel?.ui ?? []).map((e) => e.name).filter((n) => /^FinalPanel\//.test(n)).join(', '));
  await slow.close();
  // Its clock ran from the deal longer than the faster tab's: its time is the worse one.
  const slower = slowCleared && slowCleared - slowDealt > fastCleared - fastDealt + 1;
  const after = await storedRecord(context, url);
  checks.check('two tabs: the better time survives the worse one offered last, with count 1',
               slower && after.time === fastTime && after.count === 1,
               `${after.time} s / ${after.count}; the tabs played ${(fastCleared - fastDealt).toFixed(1)} s ` +
                   `and ${(slowCleared - slowDealt).toFixed(1)} s, the faster one stored ${fastTime} s`);
  await context.close();
}

// A damaged entry in the database: set aside with its bytes, one log line, and the level's
// record stored in a fresh store.
async function checkDamagedEntry(checks, browser, url) {
  const cases = [
    {what: 'text that is not the store', damaged: {text: '{"vers'}},
    {what: 'an entry that holds no text', damaged: {raw: {note: 'not a file'}}},
  ];
  for (const c of cases) {
    const context = await browser.newContext(PHONE);
    const seeding = await context.newPage();
    await seeding.goto(url, {waitUntil: 'domcontentloaded'});
    await waitForFirstFrame(seeding);
    await putStoredValues(seeding, {}, {damaged: c.damaged});
    await seeding.close();
    const played = await playLevel(context, url, {count: 1, keep: true});
    const entries = await readStoredEntries(played.page);
    await played.page.close();
    const aside = Object.keys(entries).filter((k) => k.startsWith('/store/prefs.txt.damaged.'));
    const expected = c.damaged.text ?? null;
    checks.check(`a damaged store entry (${c.what}) is set aside with its content, told once`,
                 played.settled && aside.length === 1 && entries[aside[0]] === expected &&
                     played.lines.filter((l) => l.includes('damaged')).length === 1,
                 `${aside.join(', ')}; ${played.lines.join(' | ')}`);
    const after = await storedRecord(context, url);
    checks.check(`a damaged store entry (${c.what}): the level's record is stored`,
                 after.time > 5 && after.count === 1, `${after.time} s / ${after.count}`);
    await context.close();
  }
}

// The transaction that carries the record fails once (the quota, or aborted): one log line,
// and the next write of the session stores the record.
async function checkRefusedWrite(checks, browser, url) {
  const cases = [
    {what: 'a quota error', init: () => {
      const put = IDBObjectStore.prototype.put;
      let refused = false;
      IDBObjectStore.prototype.put = function (value, ...rest) {
        const text = ArrayBuffer.isView(value?.contents) ? new TextDecoder().decode(value.contents) : '';
        if (!refused && text.includes('RecordTime0_0')) {
          refused = true;
          throw new DOMException('refused for the test', 'QuotaExceededError');
        }
        return put.call(this, value, ...rest);
      };
    }},
    {what: 'an aborted transaction', init: () => {
      const put = IDBObjectStore.prototype.put;
      let refused = false;
      IDBObjectStore.prototype.put = function (value, ...rest) {
        const text = ArrayBuffer.isView(value?.contents) ? new TextDecoder().decode(value.contents) : '';
        const request = put.call(this, value, ...rest);
        if (!refused && text.includes('RecordTime0_0')) {
          refused = true;
          this.transaction.abort();
        }
        return request;
      };
    }},
  ];
  for (const c of cases) {
    const context = await browser.newContext(PHONE);
    await seedStore(context, url, {SelFruit: {i: 2}});
    const played = await playLevel(context, url, {init: c.init, count: 1, keep: true});
    const page = played.page;
    const failedOnce = await page.evaluate(() => window.__webStore.errors === 1);
    // The next level's start writes the saved level: the record goes with it.
    const stored = await page.waitForFunction(() => window.__webStore.errors >= 1 &&
                                                  !window.__webStore.pending, null, {timeout: 20000})
        .then(() => waitForQuery(page, 'board', (b) => b.cardAmount > 0, 30000))
        .then(() => page.waitForFunction(() => !window.__webStore.pending, null, {timeout: 15000}))
        .then(() => readStoredEntries(page));
    await page.close();
    const record = JSON.parse(stored['/store/prefs.txt'] ?? '{}').values?.RecordTime0_0;
    checks.check(`${c.what} on the record's write: told once, the record stored by the next write`,
                 played.ended && failedOnce && record?.f > 5 &&
                     played.lines.filter((l) => l.includes('cannot store')).length === 1,
                 `${JSON.stringify(record)}; ${played.lines.join(' | ')}`);
    await context.close();
  }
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
  await checkTwoTabs(checks, browser, url, shotsDir);
  await checkDamagedEntry(checks, browser, url);
  await checkRefusedWrite(checks, browser, url);
}
