// The game in a phone: the menu leads to a level by taps, a pair of tiles goes away and the
// heads-up text follows, the back key is Escape, a changed setting survives a reload and is
// never written over by a page that could not read it, the browser's language is the game's,
// and no game time passes while the page is hidden.
import path from 'node:path';
import {findJoinablePair, query, tapButton, tapPair, waitForFrames, waitForMenuReady, waitForQuery}
  from '../game_query.mjs';
import {openPhonePage, waitForFirstFrame} from '../page.mjs';
import {putStoredValues} from '../stored_values.mjs';

const isLevel = (s) => s.scene === 'MainGame' || s.scene === 'MainGame1';

async function shot(page, shotsDir, name) {
  await page.screenshot({path: path.join(shotsDir, `game-${name}.png`)});
}

// Closes the full-screen advert when one shows before the level.
export async function closeAdvert(page) {
  const ui = await waitForQuery(page, 'ui', (u) => u.advert !== null, 2500);
  if (!ui) return;
  await page.touchscreen.tap(ui.advert.closeX, ui.advert.closeY);
  await waitForQuery(page, 'ui', (u) => u.advert === null, 3000);
}

export async function startLevel(checks, page, label) {
  const menu = await waitForQuery(page, 'state', (s) => s.scene === 'Menu' && s.mainPage === 0, 15000);
  if (!checks.check(`${label}: the menu shows`, menu !== null)) return false;
  await waitForMenuReady(page);  // the menu ignores taps for a moment after it opens
  checks.check(`${label}: tapping a difficulty opens its levels`,
               (await tapButton(page, 'OnButtonDiff', 0)) &&
                   (await waitForQuery(page, 'state', (s) => s.mainPage === 10)) !== null);
  const audio = await page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');
  checks.check(`${label}: sound runs after the first tap`, audio === 'running', audio);
  await waitForMenuReady(page);
  const tapped = await tapButton(page, 'OnButtonLevel', 0);
  const level = tapped && await waitForQuery(page, 'state', isLevel, 10000);
  return checks.check(`${label}: tapping a level starts it`, Boolean(level), level?.scene ?? '');
}

// `label` names the run in the checks and the screenshots (the first visit has none).
export async function removeAPair(checks, page, shotsDir, label = '') {
  const named = (text) => (label ? `${label}: ${text}` : text);
  const shotName = (name) => (label ? `${label}-${name}` : name);
  await closeAdvert(page);
  const ready = await waitForQuery(page, 'tiles', (t) => t.tiles.some((x) => x.onScreen), 10000);
  if (!checks.check(named('the level deals its tiles'), ready !== null)) return;
  // The deal settles before the tiles take taps.
  await waitForQuery(page, 'state', (s) => s.playing, 10000);
  await shot(page, shotsDir, shotName('level'));
  const before = await query(page, 'state');
  const pair = await findJoinablePair(page);
  if (!checks.check(named('the board has a pair it can join'), pair !== null)) return;
  const [a, b] = pair;
  console.log(`info tapping face ${a.type} at cells (${a.x},${a.y}) and (${b.x},${b.y})`);
  checks.check(named('the tapped pair leaves the board'), await tapPair(page, a, b));
  const after = await waitForQuery(page, 'state', (s) => s.tileText !== before.tileText, 5000);
  checks.check(named('the heads-up text changes'), after !== null,
               `"${before.tileText}" -> "${after?.tileText ?? before.tileText}"`);
  await shot(page, shotsDir, shotName('pair-removed'));
}

// Hides the page as a phone does when the player switches away.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', {value: h, configurable: true});
    Object.defineProperty(document, 'visibilityState', {value: h ? 'hidden' : 'visible', configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

async function checkHiddenTime(checks, page) {
  const before = await query(page, 'state');
  await setHidden(page, true);
  await page.waitForTimeout(1500);  // wall-clock time away: what this check is about
  const during = await query(page, 'state');
  checks.check('no frames while the page is hidden', during.frame - before.frame <= 1,
               `frames ${before.frame} -> ${during.frame}`);
  const shownAt = await page.evaluate(() => performance.now());
  await setHidden(page, false);
  const after = await waitForQuery(page, 'state', (s) => s.frame >= during.frame + 5);
  const wallSeconds = (await page.evaluate(() => performance.now()) - shownAt) / 1000;
  const gameTime = after.time - during.time;
  // Counted, the time away would add a whole long frame (a quarter second) at once.
  checks.check('the time hidden is not game time', gameTime <= wallSeconds + 0.05,
               `${gameTime.toFixed(3)} s of game time in ${wallSeconds.toFixed(3)} s since shown, ` +
                   'after 1.5 s hidden');
}

async function checkBackKey(checks, page) {
  await waitForMenuReady(page);
  const opened = await tapButton(page, 'OnButtonHelp') &&
                 await waitForQuery(page, 'state', (s) => s.mainPage === 40);
  checks.check('help opens from the menu', Boolean(opened));
  await waitForMenuReady(page);  // help takes the back key once its lock has run out
  await page.goBack();
  const closed = await waitForQuery(page, 'state', (s) => s.mainPage === 0, 3000);
  checks.check('the browser\'s back key closes help as Escape does', closed !== null);
  checks.check('the back key stays on the page', (await query(page, 'state')).scene === 'Menu');
}

async function waitForStoreSaved(page) {
  await page.waitForFunction(() => window.__webStore && !window.__webStore.pending &&
                                 window.__webStore.flushes > 0, null, {timeout: 5000});
}

async function checkSettingSurvivesReload(checks, page, shotsDir) {
  // Turned to landscape, the level follows the canvas (scenarios/rotation.mjs plays one
  // turned); the menu it leads back to gets the new size too.
  await page.setViewportSize({width: 844, height: 390});
  await page.waitForFunction(() => document.getElementById('canvas').width === 844 * 3);
  const turned = await waitForFrames(page, 2);
  checks.check('a scene follows the canvas when it turns', turned.screen?.join('x') === '2532x1170',
               turned.screen?.join('x'));
  // A pair is gone: the exit button asks first (the pause panel), whose Menu leads back.
  const asked = (await tapButton(page, 'OnButtonExit')) &&
                (await waitForQuery(page, 'board', (b) => b.paused, 3000)) !== null;
  checks.check('the exit button opens the pause panel once a pair is gone', asked);
  await waitForQuery(page, 'play', (p) => p.keyBusyTime <= 0, 5000);  // the panel's lock
  checks.check('the exit button leads back to the menu',
               asked && (await tapButton(page, 'OnButtonPauseMenu')) &&
                   (await waitForQuery(page, 'state', (s) => s.scene === 'Menu')) !== null);
  const next = await query(page, 'state');
  checks.check('the next scene gets the turned canvas\'s size', next.screen?.join('x') === '2532x1170',
               next.screen?.join('x'));
  await page.setViewportSize({width: 390, height: 844});
  await page.waitForFunction(() => document.getElementById('canvas').width === 390 * 3);
  // Back in portrait, sound off; the menu stores its settings when a level is chosen.
  await checkBackKey(checks, page);
  // Closing help locks the menu for a moment of game time, which a loaded machine stretches.
  await waitForMenuReady(page);
  await tapButton(page, 'OnButtonSound', false);
  const off = await waitForQuery(page, 'state', (s) => s.selSound === false, 3000);
  checks.check('the sound button turns sound off', off !== null);
  await shot(page, shotsDir, 'sound-off');
  await startLevel(checks, page, 'with sound off');
  await waitForStoreSaved(page);
  const stored = await query(page, 'state');
  console.log(`info stored settings ${JSON.stringify(stored.prefs)}`);

  await page.reload({waitUntil: 'domcontentloaded'});
  await waitForFirstFrame(page);
  const menu = await waitForQuery(page, 'state', (s) => s.scene === 'Menu', 15000);
  checks.check('after a reload sound is still off', menu?.selSound === false,
               `selSound ${menu?.selSound}`);
  const ui = await query(page, 'ui');
  checks.check('after a reload the menu shows the sound-off button',
               ui.buttons?.some((b) => b.path.endsWith('/PbSoundOff')) &&
                   !ui.buttons.some((b) => b.path.endsWith('/PbSoundOn')));
  await shot(page, shotsDir, 'after-reload');
}

// A page that cannot read its saved store plays on, never copies its own values over the store
// it could not read, and once a later read works, keeps what the store held with its changes.
async function checkUnreadStoreIsKept(checks, context, page, url, shotsDir) {
  // A value only the saved store holds, put there behind the game's back.
  await putStoredValues(page, {Marker: {i: 7}});
  await page.close();

  const refusing = await context.newPage();
  await refusing.addInitScript(() => {
    const open = IDBFactory.prototype.open;
    let refused = false;
    IDBFactory.prototype.open = function (...args) {  // the first read fails, later ones work
      if (!refused) {
        refused = true;
        throw new DOMException('refused for the test', 'UnknownError');
      }
      return open.apply(this, args);
    };
  });
  await refusing.goto(url, {waitUntil: 'domcontentloaded'});
  await waitForFirstFrame(refusing);
  checks.check('a store that cannot be read is told to the game',
               await refusing.evaluate(() => window.__webStore.readFailed === true));
  const menu = await waitForQuery(refusing, 'state', (s) => s.scene === 'Menu' && s.mainPage === 0, 15000);
  checks.check('the game plays on without its saved store', menu?.selSound === true,
               `selSound ${menu?.selSound}`);
  await waitForMenuReady(refusing);
  const flushesBefore = await refusing.evaluate(() => window.__webStore.flushes);
  for (let i = 0; i < 2; ++i) {  // the first change meets the unread store, the second a read one
    const style = (await query(refusing, 'state')).selFruit;
    await tapButton(refusing, 'OnButtonFruitStyle');
    await waitForQuery(refusing, 'state', (s) => s.selFruit !== style && s.menuBusy === false, 5000);
    // The store is read again in the background: on a loaded machine that can take longer
    // than the pause, and the second change would meet the unread store too.
    if (i === 0) {
      await refusing.waitForFunction(() => !window.__webStore.readFailed, null, {timeout: 10000})
          .catch(() => {});
    }
  }
  await refusing.waitForFunction(
      (n) => window.__webStore.flushes > n && !window.__webStore.pending, flushesBefore,
      {timeout: 10000}).catch(() => {});
  await shot(refusing, shotsDir, 'store-unread');
  const fruit = (await query(refusing, 'state')).prefs?.SelFruit;
  await refusing.close();

  const again = await context.newPage();
  await again.goto(url, {waitUntil: 'domcontentloaded'});
  await waitForFirstFrame(again);
  const kept = await waitForQuery(again, 'state', (s) => s.scene === 'Menu', 15000);
  checks.check('what the unread store held is kept', kept?.prefs?.Marker === 7,
               JSON.stringify(kept?.prefs));
  checks.check('the changes made meanwhile are stored with it', kept?.prefs?.SelFruit === fruit,
               `${kept?.prefs?.SelFruit} vs ${fruit}`);
  await again.close();
}

async function checkLanguage(checks, browser, url) {
  const cases = [['zh-TW', 'ChineseTraditional'], ['zh-CN', 'ChineseSimplified'], ['fr-FR', 'French']];
  for (const [locale, name] of cases) {
    const {context, page} = await openPhonePage(browser, url, {contextOptions: {locale}});
    await waitForFirstFrame(page);
    const state = await waitForQuery(page, 'state', (s) => Boolean(s.language));
    checks.check(`browser language ${locale} is ${name}`, state?.language === name, state?.language);
    await context.close();
  }
}

export async function checkGame(checks, browser, url, shotsDir) {
  const {context, page, problems} = await openPhonePage(browser, url);
  const firstFrameMs = await waitForFirstFrame(page);
  console.log(`info first drawn frame of the game ${firstFrameMs.toFixed(0)} ms after navigation`);
  const start = await query(page, 'state');
  checks.check('the start-up scene draws first', start.scene === 'Startup', start.scene);
  checks.check('the game draws at device pixels', start.screen?.join('x') === `${390 * 3}x${844 * 3}`,
               start.screen?.join('x'));
  await shot(page, shotsDir, 'startup');
  if (await startLevel(checks, page, 'first visit')) {
    await removeAPair(checks, page, shotsDir);
    await checkHiddenTime(checks, page);
    await checkSettingSurvivesReload(checks, page, shotsDir);
  }
  checks.check('no page errors or failed requests', problems.length === 0, problems.join('; '));
  await checkUnreadStoreIsKept(checks, context, page, url, shotsDir);
  await context.close();
  await checkLanguage(checks, browser, url);
  return {firstFrameMs};
}
