// The game on a phone-class processor (the page's processor throttled 4x): the start-up screen
// draws, and the menu leads to a level whose clock starts, past its full-screen advert.
import {query, waitForQuery} from '../game_query.mjs';
import {openPhonePage, waitForFirstFrame} from '../page.mjs';
import {startLevel} from './game.mjs';

export async function checkThrottled(checks, browser, url) {
  const {context, page, problems} = await openPhonePage(browser, url, {
    beforeLoad: async (p) => {
      const cdp = await p.context().newCDPSession(p);
      await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
    },
  });
  try {
    await waitForFirstFrame(page, 60000);
    if (await startLevel(checks, page, 'at 4x processor throttling')) {
      const ui = await waitForQuery(page, 'ui', (u) => u.advert !== null, 5000);
      if (ui) await page.touchscreen.tap(ui.advert.closeX, ui.advert.closeY);
      const play = await waitForQuery(page, 'play', (p) => p.present && p.startRunFlag, 30000);
      checks.check('at 4x processor throttling: the level\'s clock starts', play !== null,
                   JSON.stringify(play ?? (await query(page, 'play'))));
    }
    checks.check('at 4x processor throttling: no page errors', problems.length === 0, problems.join('; '));
  } finally {
    await context.close();
  }
}
