// Reading the running game through its exported query (app/web_query.h) and tapping what it
// reports, as a phone would.

export async function query(page, what) {
  return page.evaluate((w) => {
    if (typeof Module === 'undefined' || typeof Module.ccall !== 'function') return {error: 'not loaded'};
    try {
      return JSON.parse(Module.ccall('web_query', 'string', ['string'], [w]));
    } catch (error) {
      return {error: String(error)};
    }
  }, what);
}

// Resolves after the page's next drawn frame (at most a quarter second, for a page the browser
// does not draw); a page going away meanwhile resolves it too.
export async function nextFrame(page) {
  await page.evaluate(() => new Promise((resolve) => {
    requestAnimationFrame(() => resolve());
    setTimeout(resolve, 250);
  })).catch(() => {});
}

// Waits until the query's answer satisfies `test`, asking again after each frame; returns that
// answer, or null on timeout.
export async function waitForQuery(page, what, test, timeout = 10000) {
  const until = Date.now() + timeout;
  for (;;) {
    const answer = await query(page, what);
    if (!answer.error && test(answer)) return answer;
    if (Date.now() > until) return null;
    await nextFrame(page);
  }
}

// Waits until the menu takes taps (its lock after a page change has run out).
export async function waitForMenuReady(page, timeout = 10000) {
  return waitForQuery(page, 'state', (s) => s.menu && s.menuBusy === false, timeout);
}

// Waits until SECONDS more of the game's own time have passed (a held clock holds it too).
export async function waitForGameTime(page, seconds, timeout = 15000) {
  const {time} = await query(page, 'state');
  return waitForQuery(page, 'state', (s) => s.time >= time + seconds, timeout);
}

// Waits until the game has drawn COUNT more frames.
export async function waitForFrames(page, count, timeout = 10000) {
  const {frame} = await query(page, 'state');
  return waitForQuery(page, 'state', (s) => s.frame >= frame + count, timeout);
}

export function findButton(ui, handler, arg) {
  return ui?.buttons.find((b) => b.handler === handler && b.interactable &&
                                 (arg === undefined || b.arg === arg)) ?? null;
}

// Waits for the button bound to `handler` (with `arg`) and taps its centre; false when it never
// shows.
export async function tapButton(page, handler, arg, timeout = 10000) {
  const ui = await waitForQuery(page, 'ui', (u) => findButton(u, handler, arg) !== null, timeout);
  if (!ui) return false;
  const button = findButton(ui, handler, arg);
  await page.touchscreen.tap(button.x, button.y);
  return true;
}

// Two tiles of one face that the board's own search can join, or null.
export async function findJoinablePair(page) {
  const {tiles} = await query(page, 'tiles');
  const visible = (tiles ?? []).filter((t) => t.onScreen);
  for (let i = 0; i < visible.length; ++i) {
    for (let j = i + 1; j < visible.length; ++j) {
      const a = visible[i];
      const b = visible[j];
      if (a.type !== b.type) continue;
      const link = await query(page, `link ${a.x} ${a.y} ${b.x} ${b.y}`);
      if (link.result > 0) return [a, b];
    }
  }
  return null;
}

// Waits until the board takes a tap as a player's would be taken (no removal's lock, and the
// tap lock of the last counted release run out), taps the tile, and returns once the game has
// run a frame with it (what the board shows then is the tap's answer); false when the board
// never takes it.
export async function tapTile(page, tile, timeout = 5000) {
  const ready = await waitForQuery(page, 'board', (b) => !b.busy && !b.tapLocked, timeout);
  if (!ready) return false;
  await page.touchscreen.tap(tile.sx, tile.sy);
  await waitForFrames(page, 2);
  return true;
}

// Taps a pair, the second tile once the first is selected; true when both left the board.
export async function tapPair(page, a, b, timeout = 5000) {
  if (!(await tapTile(page, a, timeout))) return false;
  if (!(await waitForQuery(page, 'board', (s) => s.seledCount === 1, timeout))) return false;
  if (!(await tapTile(page, b, timeout))) return false;
  const at = (t, c) => t.x === c.x && t.y === c.y;
  return (await waitForQuery(page, 'tiles', (t) => !t.tiles.some((x) => at(x, a) || at(x, b)),
                             timeout)) !== null;
}
