// A level that follows the phone as it turns: started upright, turned sideways after a pair and
// back after another, the board keeps its tiles and is laid out again for each shape, every
// tile and the board's margin on the canvas and clear of the heads-up display, and taps still
// remove pairs.
import path from 'node:path';
import {query, tapPair, waitForFrames, waitForQuery} from '../game_query.mjs';
import {openPhonePage, waitForFirstFrame} from '../page.mjs';
import {closeAdvert, startLevel} from './game.mjs';

const SLACK = 1;  // CSS pixels of rounding

function overlaps(a, b) {
  return a[0] < b[2] - SLACK && b[0] < a[2] - SLACK && a[1] < b[3] - SLACK && b[1] < a[3] - SLACK;
}

const cells = (tiles) => tiles.map((t) => `${t.x},${t.y}:${t.type}`).sort().join(' ');

// Taps a pair the board can join; true when it left the board.
async function removePair(page) {
  const {pair} = await query(page, 'pair');
  if (!pair) return false;
  const [a, b] = pair;
  await waitForQuery(page, 'board', (s) => s.seledCount === 0, 5000);
  return tapPair(page, a, b);
}

// Turns the page to WIDTH x HEIGHT and checks the level laid out for it.
async function turn(checks, page, shotsDir, width, height, name) {
  const before = cells((await query(page, 'tiles')).tiles);
  await page.setViewportSize({width, height});
  const state = await waitForQuery(page, 'state', (s) => (s.screen[0] > s.screen[1]) === (width > height), 5000);
  checks.check(`${name}: the level follows the canvas`, state !== null, state?.screen?.join('x'));
  await waitForFrames(page, 2);
  const {tiles} = await query(page, 'tiles');
  checks.check(`${name}: the board keeps its tiles`, cells(tiles) === before);
  checks.check(`${name}: every tile on the canvas`, tiles.every((t) => t.onScreen),
               `${tiles.filter((t) => !t.onScreen).length} of ${tiles.length} off`);
  const layout = await query(page, 'layout');
  const ring = layout.ring;
  checks.check(`${name}: the board's margin on the canvas`,
               ring && ring[0] >= -SLACK && ring[1] >= -SLACK && ring[2] <= width + SLACK &&
                   ring[3] <= height + SLACK, JSON.stringify(ring));
  const under = layout.ui.filter((u) => !u.name.startsWith('GuidePanel/') && overlaps(u.rect, ring));
  checks.check(`${name}: the board clear of the heads-up display`, under.length === 0,
               under.map((u) => u.name).join(', '));
  await page.screenshot({path: path.join(shotsDir, `rotation-${name}.png`)});
  checks.check(`${name}: a pair still goes when tapped`, await removePair(page));
}

export async function checkRotation(checks, browser, url, shotsDir) {
  const {context, page} = await openPhonePage(browser, url);
  try {
    await waitForFirstFrame(page);
    if (!(await startLevel(checks, page, 'turned level'))) return;
    await closeAdvert(page);
    await waitForQuery(page, 'state', (s) => s.playing, 10000);
    checks.check('turned level: a pair goes before the turn', await removePair(page));
    await turn(checks, page, shotsDir, 844, 390, 'sideways');
    await turn(checks, page, shotsDir, 390, 844, 'upright again');
  } finally {
    await context.close();
  }
}
