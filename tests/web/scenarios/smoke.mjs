// The smoke build (tools/web/smoke): every library works in the page, a tap arrives as one
// touch and no mouse click, Escape arrives as a key, and sound is running after the first tap.
import path from 'node:path';
import {nextFrame} from '../game_query.mjs';
import {openPhonePage, waitForFirstFrame} from '../page.mjs';

const smokeState = (page) => page.evaluate(() => window.__smoke);
const audioState = (page) =>
    page.evaluate(() => globalThis.Module?.SDL2?.audioContext?.state ?? 'none');

export async function checkSmoke(checks, browser, url, shotsDir) {
  const {context, page, problems} = await openPhonePage(browser, url);
  await waitForFirstFrame(page);
  await checks.waitFor(page, 'frames keep coming', () => window.__smoke?.frames > 3);
  const start = await smokeState(page);
  for (const part of ['png', 'svg', 'ttf', 'audio', 'wav']) {
    checks.check(`library part works: ${part}`, start[part] === true);
  }
  checks.check('renderer draws at the canvas size',
               start.outputWidth === 390 * 3 && start.outputHeight === 844 * 3,
               `${start.outputWidth}x${start.outputHeight}`);
  await page.screenshot({path: path.join(shotsDir, 'smoke-start.png')});
  const audioBefore = await audioState(page);
  // Headless chromium lets sound start without a gesture, so only the state after a tap counts.
  console.log(`info sound before the first tap: ${audioBefore}`);

  await page.touchscreen.tap(195, 600);
  await checks.waitFor(page, 'a tap arrives as a touch', () => window.__smoke.taps === 1);
  // A mouse click made of the tap would come with the same events, by two frames later.
  await nextFrame(page);
  await nextFrame(page);
  const afterTap = await smokeState(page);
  checks.check('a tap is not also a mouse click', afterTap.clicks === 0, `clicks ${afterTap.clicks}`);
  const audio = await audioState(page);
  checks.check('sound runs after the first tap', audio === 'running', audio);
  await page.screenshot({path: path.join(shotsDir, 'smoke-after-tap.png')});

  await page.keyboard.press('Escape');
  await checks.waitFor(page, 'Escape arrives as the Escape key', () => window.__smoke.escapes === 1);

  await page.setViewportSize({width: 844, height: 390});
  await checks.waitFor(page, 'the renderer follows the canvas to landscape',
                       () => window.__smoke.outputWidth === 844 * 3 &&
                           window.__smoke.outputHeight === 390 * 3);
  await page.setViewportSize({width: 390, height: 844});

  await page.reload({waitUntil: 'domcontentloaded'});
  await waitForFirstFrame(page);
  checks.check('the page draws again after a reload', (await smokeState(page)).taps === 0);
  checks.check('no page errors or failed requests', problems.length === 0, problems.join('; '));
  await context.close();
}
