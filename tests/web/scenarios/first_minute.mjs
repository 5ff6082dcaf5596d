// A new player's first minute in a phone: the first-play guide shows a pair and ends at the
// first tap, a wrong pair shakes, Escape opens the pause panel and closes it, and the level's
// end shows "New best!" with the best time. Screenshots of each moment.
import path from 'node:path';
import {query, tapPair, tapTile, waitForFrames, waitForGameTime, waitForQuery}
  from '../game_query.mjs';
import {openPhonePage, waitForFirstFrame} from '../page.mjs';
import {startLevel} from './game.mjs';

async function shot(page, shotsDir, name) {
  await page.screenshot({path: path.join(shotsDir, `first-${name}.png`)});
}

const tileAt = (tiles, x, y) => tiles.find((t) => t.x === x && t.y === y);

export async function checkFirstMinute(checks, browser, url, shotsDir) {
  const {context, page, problems} = await openPhonePage(browser, url);
  try {
    await waitForFirstFrame(page);
    if (!(await startLevel(checks, page, 'first minute'))) return;
    const guided = await waitForQuery(page, 'board', (b) => b.guide === 'showing', 10000);
    if (!checks.check('the first level shows the guide', guided !== null)) return;
    // For the picture: the hand on the second tile, the line's preview.
    await waitForGameTime(page, 2.3);
    await shot(page, shotsDir, 'guide');
    // A wrong pair: the guide's first tile, then a tile of another face.
    const {tiles} = await query(page, 'tiles');
    const [x1, y1] = guided.guidePair;
    const first = tileAt(tiles, x1, y1);
    const other = tiles.find((t) => t.onScreen && t.type !== first.type);
    await page.touchscreen.tap(first.sx, first.sy);
    // The press ends the guide; its release selects the tile, as any tap does.
    const ended = await waitForQuery(page, 'board', (b) => b.guide === 'ended' && b.seledCount === 1,
                                     3000);
    checks.check('the first tap ends the guide and selects the tile', ended !== null);
    await tapTile(page, other);
    const wrong = await waitForQuery(page, 'board', (b) => b.wrongPairs === 1, 3000);
    checks.check('a wrong pair is answered', wrong?.wrongPairReason === 'face',
                 JSON.stringify(wrong));
    await shot(page, shotsDir, 'shake-1');
    await waitForFrames(page, 4);
    await shot(page, shotsDir, 'shake-2');
    // The back key pauses; again, it goes on.
    await page.keyboard.press('Escape');
    const paused = await waitForQuery(page, 'board', (b) => b.paused, 3000);
    checks.check('Escape opens the pause panel', paused !== null);
    const held = await query(page, 'state');
    await waitForFrames(page, 30);
    const still = await query(page, 'state');
    checks.check('the pause holds the game time over 30 frames', still.time === held.time,
                 `${held.time} -> ${still.time}`);
    await shot(page, shotsDir, 'pause');
    await page.keyboard.press('Escape');
    checks.check('Escape again goes on',
                 (await waitForQuery(page, 'board', (b) => !b.paused, 3000)) !== null);
    // To the end, by pairs the board's own search joins.
    let board = await query(page, 'board');
    for (let i = 0; i < 200 && board.cardAmount > 0; ++i) {
      // A wrong pair left another tile selected: a tap on the pair's first selects it instead.
      const {pair} = await query(page, 'pair');
      if (board.seledCount === 1 && pair) await tapTile(page, pair[0]);
      if (pair) await tapPair(page, pair[0], pair[1]);
      else await waitForFrames(page, 5);  // a reshuffle on its way
      board = await query(page, 'board');
    }
    checks.check('the level is played to its end', board.cardAmount === 0, `${board.cardAmount} left`);
    const over = await waitForQuery(page, 'ui', (u) => u.buttons.some((x) => x.handler === 'OnButtonNext'), 5000);
    checks.check('the final panel offers Next', over !== null);
    await waitForGameTime(page, 1.5);  // for the picture: the flourish over
    await shot(page, shotsDir, 'final');
    checks.check('no page errors', problems.length === 0, problems.join('; '));
  } finally {
    await context.close();
  }
}
