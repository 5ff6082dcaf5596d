// The page around the canvas: title, mobile web app markup, canvas sizing, loading overlay and
// the message shown instead of the game where WebAssembly or WebGL is missing.
import {canvasState, openPhonePage, waitForFirstFrame} from '../page.mjs';

const NO_WEBASSEMBLY = () => {
  delete window.WebAssembly;
};

const NO_WEBGL = () => {
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
    return /webgl/.test(kind) ? null : getContext.call(this, kind, ...rest);
  };
};

async function checkCanvasFits(checks, page, label) {
  const state = await canvasState(page);
  const wantWidth = Math.round(state.innerWidth * state.ratio);
  const wantHeight = Math.round(state.innerHeight * state.ratio);
  checks.check(`canvas fills the viewport at the pixel ratio, ${label}`,
               state.width === wantWidth && state.height === wantHeight &&
                   state.cssWidth === state.innerWidth && state.cssHeight === state.innerHeight,
               `${state.width}x${state.height} px, ${state.cssWidth}x${state.cssHeight} css, ` +
                   `ratio ${state.ratio}`);
}

// What a phone needs to install the page as a standalone app, colours matching the page's
// start-up screen; every icon fetched and decoded at the size it claims.
async function checkManifest(checks, page) {
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    const response = await fetch(link.href);
    const body = await response.json();
    const icons = await Promise.all(body.icons.map(async (icon) => {
      const image = await fetch(new URL(icon.src, link.href));
      let decoded = 'not decoded';
      try {
        const bitmap = await createImageBitmap(await image.blob());
        decoded = `${bitmap.width}x${bitmap.height}`;
      } catch (error) {
        decoded = String(error);
      }
      return {sizes: icon.sizes, purpose: icon.purpose ?? 'any', status: image.status,
              type: image.headers.get('content-type'), decoded};
    }));
    const screen = getComputedStyle(document.getElementById('loading')).backgroundColor;
    const theme = document.querySelector('meta[name="theme-color"]')?.content;
    return {type: response.headers.get('content-type'), body, icons, screen, theme};
  });
  const body = manifest.body;
  checks.check('manifest is served as a web app manifest',
               manifest.type === 'application/manifest+json', manifest.type);
  const fields = [
    ['name', body.name === 'Orchard Pairs'],
    ['short_name', typeof body.short_name === 'string' && body.short_name.length > 0 &&
                       body.short_name.length <= 15],
    ['description of the game as it is', typeof body.description === 'string' &&
                       body.description.includes('fruit') && !/time (limit|runs out)|before the time/i.test(body.description)],
    ['start_url', body.start_url === './'],
    ['scope', body.scope === './'],
    ['display standalone', body.display === 'standalone'],
    ['orientation portrait', body.orientation === 'portrait'],
  ];
  for (const [field, ok] of fields) checks.check(`manifest: ${field}`, ok, JSON.stringify(body));
  const rgb = (hex) => `rgb(${[1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16)).join(', ')})`;
  checks.check('manifest colours match the start-up screen and the theme colour',
               rgb(body.background_color) === manifest.screen && rgb(body.theme_color) === manifest.screen &&
                   body.theme_color === manifest.theme,
               `${body.background_color} ${body.theme_color} screen ${manifest.screen} meta ${manifest.theme}`);
  const icon = (size, purpose) => manifest.icons.find((i) => i.sizes === `${size}x${size}` &&
                                                           i.purpose.split(' ').includes(purpose));
  for (const [size, purpose] of [[192, 'any'], [512, 'any'], [512, 'maskable']]) {
    const found = icon(size, purpose);
    checks.check(`manifest icon ${size} px (${purpose}) is a PNG that decodes at its size`,
                 found?.status === 200 && found.type === 'image/png' && found.decoded === `${size}x${size}`,
                 JSON.stringify(found ?? manifest.icons));
  }
}

async function checkPage(checks, browser, url) {
  const {context, page, problems} = await openPhonePage(browser, url);
  checks.check('title is "Orchard Pairs"', (await page.title()) === 'Orchard Pairs');
  const viewport = await page.getAttribute('meta[name="viewport"]', 'content');
  checks.check('viewport meta marks a mobile web app',
               ['width=device-width', 'initial-scale=1', 'viewport-fit=cover', 'user-scalable=no']
                   .every((part) => viewport?.includes(part)),
               viewport ?? 'missing');
  await checkManifest(checks, page);

  const state = await canvasState(page);
  checks.check('canvas takes touches as touches', state.touchAction === 'none', state.touchAction);
  await checkCanvasFits(checks, page, 'portrait');

  const firstFrameMs = await waitForFirstFrame(page);
  console.log(`info first drawn frame ${firstFrameMs.toFixed(0)} ms after navigation`);
  checks.check('loading overlay hides after the first frame',
               await page.isHidden('#loading'));
  checks.check('progress bar ends full',
               (await page.getAttribute('#progress', 'aria-valuenow')) === '100');

  await page.setViewportSize({width: 844, height: 390});
  await page.waitForFunction(() => document.getElementById('canvas').width === 844 * devicePixelRatio);
  await checkCanvasFits(checks, page, 'after turning to landscape');
  checks.check('no page errors or failed requests', problems.length === 0, problems.join('; '));
  await context.close();
  return firstFrameMs;
}

async function checkRefusal(checks, browser, url, label, initScript, wording) {
  const {context, page, requested} = await openPhonePage(browser, url, {initScript});
  await page.waitForSelector('#unsupported', {state: 'visible', timeout: 5000}).catch(() => {});
  const text = (await page.textContent('#unsupported-text')) ?? '';
  checks.check(`without ${label}: a clear message`,
               (await page.isVisible('#unsupported')) && text.includes(wording), text);
  await page.waitForLoadState('networkidle');
  const fetched = requested.filter((file) => /\.(js|wasm|data)$/.test(file));
  checks.check(`without ${label}: the game is not loaded`, fetched.length === 0, fetched.join(' '));
  await context.close();
}

export async function checkShell(checks, browser, url) {
  const firstFrameMs = await checkPage(checks, browser, url);
  await checkRefusal(checks, browser, url, 'WebAssembly', NO_WEBASSEMBLY, 'WebAssembly');
  await checkRefusal(checks, browser, url, 'WebGL', NO_WEBGL, 'WebGL');
  return {firstFrameMs};
}
