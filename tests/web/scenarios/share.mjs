// A board to share: the daily board played to its end offers Share, whose link (the share
// sheet's, else the clipboard's) opened in a new page deals the same board with the sharer's
// time in the heads-up display; opened again offline (the service worker serves the page) it
// plays to an end that shows both times. A link that names no board the game has shows the
// menu and one line naming the fault.
import path from 'node:path';
import {query, tapButton, waitForQuery} from '../game_query.mjs';
import {openPhonePage, waitForFirstFrame} from '../page.mjs';

const DAY = '2027-01-04';
const isLevel = (d) => d.scene === 'MainGame' || d.scene === 'MainGame1';
// The board as dealt: a level's cells before any pair has gone.
const dealt = (d) => isLevel(d) && d.cells.length > 0 && d.cells.every(([, , idx]) => idx > 0);
const clock = (seconds) => {
  const s = Math.floor(seconds);
  return `${String(Math.floor(s / 60)).padStart(2, '0')}:${String(s % 60).padStart(2, '0')}`;
};

async function shot(page, shotsDir, name) {
  await page.screenshot({path: path.join(shotsDir, `share-${name}.png`)});
}

async function openAt(context, address) {
  const page = await context.newPage();
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  await page.goto(address, {waitUntil: 'domcontentloaded'});
  await waitForFirstFrame(page);
  return {page, lines};
}

// The daily board played by the runner's player to its end; Share taps out its link.
async function shareTheDailyBoard(checks, context, url, shotsDir) {
  const {page: menuPage} = await openAt(context, `${url}?daily=${DAY}`);
  const menu = await waitForQuery(menuPage, 'ui', (u) => u.scene === 'Menu' &&
                                  u.buttons.some((b) => b.handler === 'OnButtonDaily'), 15000);
  checks.check('share: the menu offers Daily', menu !== null);
  await shot(menuPage, shotsDir, 'menu');
  await menuPage.close();

  const {page} = await openAt(context, `${url}?autoplay&daily=${DAY}&levels=1&stay-at-end`);
  const start = await waitForQuery(page, 'deal', dealt, 20000);
  if (!checks.check('share: Daily starts a board of a deal code', Boolean(start?.deal), start?.deal)) {
    return null;
  }
  await waitForQuery(page, 'state', (s) => s.playing, 10000);
  const hud = await query(page, 'deal');
  checks.check('share: the HUD names the daily board', hud.hudLevel === 'Daily 4 Jan',
               JSON.stringify(hud.hudLevel));
  await shot(page, shotsDir, 'daily-hud');
  const end = await waitForQuery(page, 'play', (p) => p.gameOverType === 2, 180000);
  if (!checks.check('share: the daily board is played to its end', end !== null)) return null;
  const final = await waitForQuery(page, 'deal', (d) => d.share, 5000);
  checks.check('share: the final panel offers Share', final !== null);
  await shot(page, shotsDir, 'final-daily');
  const tapped = await tapButton(page, 'OnButtonShare', undefined, 5000);
  const shared = tapped && await page.waitForFunction(() => window.__lastShared, null,
                                                      {timeout: 5000}).then(() => true, () => false);
  const offered = shared ? await page.evaluate(() => window.__lastShared) : null;
  const link = offered?.link ?? '';
  const match = link.match(/\/index\.html#board=([0-9A-Z-]+)&t=(\d+\.\d)$/);
  checks.check('share: the link names the board and the time', match !== null &&
               match[1] === start.deal, `${link} (${offered?.way})`);
  if (offered?.way === 'clipboard') {
    const copied = await page.evaluate(() => navigator.clipboard.readText()).catch(() => '');
    checks.check('share: the clipboard holds the link', copied === link, copied);
  }
  await page.close();
  return match ? {link, cells: start.cells, seconds: Number(match[2]), code: start.deal} : null;
}

async function checkLinkOnline(checks, context, shared, shotsDir) {
  const {page} = await openAt(context, shared.link);
  const start = await waitForQuery(page, 'deal', dealt, 20000);
  checks.check('share: the link starts the same board in a new page',
               start?.deal === shared.code && JSON.stringify(start.cells) === JSON.stringify(shared.cells),
               start?.deal ?? 'no level');
  await waitForQuery(page, 'state', (s) => s.playing, 10000);
  const hud = await query(page, 'deal');
  checks.check("share: the HUD shows the sharer's time", hud.hudBest === `Beat ${clock(shared.seconds)}`,
               JSON.stringify(hud.hudBest));
  checks.check('share: the page address lets the link go',
               (await page.evaluate(() => location.hash)) === '');
  await shot(page, shotsDir, 'link-hud');
  await checks.waitFor(page, 'share: the service worker controls the page',
                       () => navigator.serviceWorker?.controller?.state === 'activated', null, 15000);
  await page.close();
}

async function checkLinkOffline(checks, context, shared, shotsDir) {
  await context.setOffline(true);
  try {
    const address = shared.link.replace('#', '?autoplay&levels=1&stay-at-end#');
    const {page} = await openAt(context, address);
    const start = await waitForQuery(page, 'deal', dealt, 20000);
    checks.check('share offline: the link starts the same board',
                 JSON.stringify(start?.cells) === JSON.stringify(shared.cells), start?.deal ?? 'no level');
    const end = await waitForQuery(page, 'play', (p) => p.gameOverType === 2, 180000);
    const final = end && await waitForQuery(page, 'deal', (d) => d.finalTime, 5000);
    checks.check('share offline: a finished run shows its time and the sharer\'s',
                 /^\d\d:\d\d$/.test(final?.finalTime ?? '') &&
                     final?.finalBest === `Beat ${clock(shared.seconds)}`,
                 `${final?.finalTime} / ${final?.finalBest}`);
    await shot(page, shotsDir, 'final-beat');
    await page.close();
  } finally {
    await context.setOffline(false);
  }
}

async function checkBadLink(checks, context, url) {
  const {page, lines} = await openAt(context, `${url}#board=Q9-0000000&t=5`);
  const menu = await waitForQuery(page, 'state', (s) => s.scene === 'Menu', 15000);
  const stayed = menu && await waitForQuery(page, 'state', (s) => s.scene !== 'Menu', 2000) === null;
  checks.check('share: a link of no board shows the menu', Boolean(stayed), menu?.scene);
  checks.check('share: the refused link is named in one line',
               lines.filter((l) => l.includes('board code "Q9-0000000": unknown mode letter')).length === 1,
               lines.filter((l) => l.includes('board')).join(' | '));
  await page.close();
}

export async function checkShare(checks, browser, url, shotsDir) {
  const {context, page} = await openPhonePage(browser, url, {
    contextOptions: {permissions: ['clipboard-read', 'clipboard-write']},
  });
  try {
    await waitForFirstFrame(page);
    await page.close();
    const shared = await shareTheDailyBoard(checks, context, url, shotsDir);
    if (shared) {
      await checkLinkOnline(checks, context, shared, shotsDir);
      await checkLinkOffline(checks, context, shared, shotsDir);
    }
    await checkBadLink(checks, context, url);
  } finally {
    await context.close();
  }
}
