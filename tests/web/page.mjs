// Opening the page under test in a phone-shaped context and reading its timing hooks.
import {PHONE} from './browser.mjs';

// A new phone context and page; page errors and failed requests are collected in `problems`.
// `contextOptions` add to the phone's (a locale, say); `beforeLoad(page)` runs before the
// page is opened (to throttle its processor, say).
export async function openPhonePage(browser, url, {initScript, contextOptions, beforeLoad} = {}) {
  const context = await browser.newContext({...PHONE, ...contextOptions});
  if (initScript) await context.addInitScript(initScript);
  const page = await context.newPage();
  const problems = [];
  const requested = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('requestfailed', (request) => problems.push(`request failed: ${request.url()}`));
  page.on('request', (request) => requested.push(new URL(request.url()).pathname));
  if (beforeLoad) await beforeLoad(page);
  const started = Date.now();
  await page.goto(url, {waitUntil: 'domcontentloaded'});
  return {context, page, problems, requested, started};
}

// Milliseconds from navigation to the first drawn frame, as the page measured it.
export async function waitForFirstFrame(page, timeout = 15000) {
  await page.waitForFunction(() => window.__firstFrameMs !== undefined, null, {timeout});
  return page.evaluate(() => window.__firstFrameMs);
}

export async function canvasState(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return {
      width: canvas.width,
      height: canvas.height,
      cssWidth: canvas.getBoundingClientRect().width,
      cssHeight: canvas.getBoundingClientRect().height,
      touchAction: getComputedStyle(canvas).touchAction,
      ratio: window.devicePixelRatio,
      innerWidth: window.innerWidth,
      innerHeight: window.innerHeight,
    };
  });
}
