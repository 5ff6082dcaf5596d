// Resume in a phone's browser: a level with 10 pairs removed by taps is left by closing the
// page; the page opened again with the network off offers Continue on the menu, and Continue
// puts back the same board (every tile's cell and face, the tiles left).
import path from 'node:path';
import {findJoinablePair, query, tapButton, tapPair, waitForMenuReady, waitForQuery}
  from '../game_query.mjs';
import {openPhonePage, waitForFirstFrame} from '../page.mjs';
import {startLevel} from './game.mjs';

const REMOVALS = 10;

// Every tile as "x,y:face", in a fixed order.
const boardOf = (tiles) => tiles.map((t) => `${t.x},${t.y}:${t.type}`).sort().join(' ');

async function closeAdvert(page) {
  const ui = await waitForQuery(page, 'ui', (u) => u.advert !== null, 2500);
  if (!ui) return;
  await page.touchscreen.tap(ui.advert.closeX, ui.advert.closeY);
  await waitForQuery(page, 'ui', (u) => u.advert === null, 3000);
}

// Removes pairs by taps; how many went.
async function removePairs(page, count) {
  let removed = 0;
  for (let i = 0; i < count; ++i) {
    // The board takes taps again once the last removal's lock is over.
    await waitForQuery(page, 'board', (b) => !b.busy && b.seledCount === 0, 5000);
    const pair = await findJoinablePair(page);
    if (!pair) break;
    const [a, b] = pair;
    if (!(await tapPair(page, a, b))) break;
    removed += 1;
  }
  return removed;
}

// The saved level's tiles left, from the store as the query reports it (0: none saved).
function savedTiles(state) {
  const text = state?.prefs?.SavedLevel;
  if (typeof text !== 'string' || text === '') return 0;
  const cells = text.split('\n').find((line) => line.startsWith('cells ')) ?? '';
  return cells.split(' ').slice(1).filter((c) => !c.startsWith('-')).length;
}

export async function checkResume(checks, browser, url, shotsDir) {
  const {context, page, problems} = await openPhonePage(browser, url);
  try {
    await waitForFirstFrame(page);
    // Offline later needs the worker to hold the build.
    await page.waitForFunction(() => navigator.serviceWorker?.controller?.state === 'activated',
                               null, {timeout: 15000}).catch(() => {});
    if (!(await startLevel(checks, page, 'resume'))) return;
    await closeAdvert(page);
    await waitForQuery(page, 'tiles', (t) => t.tiles.some((x) => x.onScreen), 10000);
    await waitForQuery(page, 'state', (s) => s.playing, 10000);  // the opening glide is over
    const removed = await removePairs(page, REMOVALS);
    checks.check(`resume: ${REMOVALS} pairs removed by taps`, removed === REMOVALS, `${removed}`);
    const before = await query(page, 'tiles');
    const tilesLeft = before.tiles.length;
    // Saved within a few seconds of play, and copied to the browser's database.
    const saved = await waitForQuery(page, 'state', (s) => savedTiles(s) === tilesLeft, 8000);
    checks.check('resume: the level in progress is in the store', saved !== null,
                 `${tilesLeft} tiles on the board`);
    await page.waitForFunction(() => window.__webStore && !window.__webStore.pending, null,
                               {timeout: 5000});
    await page.close();

    await context.setOffline(true);
    const again = await context.newPage();
    await again.goto(url, {waitUntil: 'domcontentloaded'});
    await waitForFirstFrame(again);
    const menu = await waitForQuery(again, 'state', (s) => s.scene === 'Menu' && s.mainPage === 0,
                                    15000);
    checks.check('resume: offline, the page opens on the menu', menu !== null);
    const offered = await waitForQuery(again, 'ui', (u) =>
      u.buttons.some((b) => b.handler === 'OnButtonContinue'), 5000);
    checks.check('resume: the menu offers Continue', offered !== null);
    await again.screenshot({path: path.join(shotsDir, 'resume-menu.png')});
    await waitForMenuReady(again);  // the menu ignores taps for a moment after it opens
    const tapped = await tapButton(again, 'OnButtonContinue');
    const level = tapped && await waitForQuery(again, 'state',
                                               (s) => s.scene === 'MainGame' || s.scene === 'MainGame1',
                                               10000);
    checks.check('resume: Continue starts the level', Boolean(level), level?.scene ?? '');
    await closeAdvert(again);
    const after = await waitForQuery(again, 'tiles', (t) => t.tiles.length === tilesLeft, 10000);
    checks.check('resume: the same board comes back', after !== null &&
                     boardOf(after.tiles) === boardOf(before.tiles),
                 `${tilesLeft} tiles before, ${after?.tiles.length ?? 0} after`);
    await waitForQuery(again, 'state', (s) => s.playing, 10000);
    await again.screenshot({path: path.join(shotsDir, 'resume-level.png')});
    checks.check('resume: no page errors', !problems.some((p) => p.startsWith('page error')),
                 problems.join('; '));
  } finally {
    await context.setOffline(false);
    await context.close();
  }
}
