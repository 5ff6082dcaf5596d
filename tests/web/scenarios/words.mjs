// The game speaks the browser's language: a page whose navigator.languages is
// ["zh-Hans"], ["ja"], ["de-DE"] or ["pt-BR"] starts in it, the menu's language button moves
// to the next language and that choice wins over the browser's after a reload, and what a
// page fetches is reported for an English and a Chinese page (both under the first visit's
// limit: the fonts, cut to the strings tables, travel in the data file).
import path from 'node:path';
import {query, tapButton, waitForFrames, waitForMenuReady, waitForQuery} from '../game_query.mjs';
import {openPhonePage, waitForFirstFrame} from '../page.mjs';

// Makes the page see LANGUAGES as the browser's list.
const languagesScript = (languages) => `
  Object.defineProperty(Navigator.prototype, 'languages', {get: () => ${JSON.stringify(languages)}});
  Object.defineProperty(Navigator.prototype, 'language', {get: () => ${JSON.stringify(languages[0])}});`;

async function openIn(browser, url, languages) {
  const opened = await openPhonePage(browser, url, {initScript: languagesScript(languages)});
  await waitForFirstFrame(opened.page);
  return opened;
}

// Bytes the page fetched, as its resource timing reports them (the body as sent).
const fetchedBytes = (page) => page.evaluate(() => performance.getEntriesByType('resource')
    .reduce((sum, e) => sum + (e.encodedBodySize || e.transferSize || 0), 0));

export async function checkWords(checks, browser, url, shotsDir) {
  const cases = [[['zh-Hans'], 'zh-Hans'], [['ja'], 'ja'], [['de-DE'], 'de'], [['pt-BR'], 'pt-BR']];
  for (const [languages, code] of cases) {
    const lines = [];
    const {context, page} = await openPhonePage(browser, url, {
      initScript: languagesScript(languages),
      beforeLoad: (p) => p.on('console', (m) => lines.push(m.text())),
    });
    await waitForFirstFrame(page);
    const menu = await waitForQuery(page, 'state', (s) => s.scene === 'Menu', 15000);
    checks.check(`navigator.languages ${JSON.stringify(languages)} starts in ${code}`,
                 menu?.words === code, menu?.words);
    const fonts = lines.filter((l) => l.includes('Fonts:'));
    checks.check(`${code}: every font found`, fonts.length === 0, fonts.join('; '));
    await waitForFrames(page, 3);
    await page.screenshot({path: path.join(shotsDir, `words-menu-${code}.png`)});
    await context.close();
  }

  // The button moves German to the next language (Japanese), stored at once: after a reload
  // it still speaks Japanese though the browser says German.
  const {context, page} = await openIn(browser, url, ['de-DE', 'en']);
  await waitForQuery(page, 'state', (s) => s.scene === 'Menu' && s.mainPage === 0, 15000);
  await waitForMenuReady(page);  // the menu ignores taps for a moment after it opens
  await tapButton(page, 'OnButtonLanguage');
  const changed = await waitForQuery(page, 'state', (s) => s.words === 'ja', 3000);
  checks.check('the language button moves German to the next language', changed !== null,
               (await query(page, 'state')).words);
  await page.waitForFunction(() => window.__webStore && !window.__webStore.pending &&
                                 window.__webStore.flushes > 0, null, {timeout: 5000});
  await page.reload({waitUntil: 'domcontentloaded'});
  await waitForFirstFrame(page);
  const reloaded = await waitForQuery(page, 'state', (s) => s.scene === 'Menu', 15000);
  checks.check('the chosen language survives a reload', reloaded?.words === 'ja',
               `${reloaded?.words}, stored ${JSON.stringify(reloaded?.prefs?.Language)}`);
  await context.close();

  for (const [languages, what] of [[['en-US'], 'an English'], [['zh-CN'], 'a Chinese']]) {
    const opened = await openIn(browser, url, languages);
    await waitForQuery(opened.page, 'state', (s) => s.scene === 'Menu', 15000);
    console.log(`info ${what} page fetched ${await fetchedBytes(opened.page)} bytes`);
    await opened.context.close();
  }
}
