// Starts Debian's chromium (or $CHROMIUM) headless through playwright-core.
import {accessSync, constants} from 'node:fs';
import path from 'node:path';
import {chromium} from 'playwright-core';

const CHROMIUM_NAMES = ['chromium', 'chromium-browser'];

// No network beyond 127.0.0.1 is needed: everything that would phone home is off.
const CHROMIUM_ARGS = [
  '--headless',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

// The page composited on the GPU, as a phone's is, with SwiftShader standing in for the GPU;
// `--disable-gpu` is a browser without one (Chromium then reads the canvas back to composite
// it in software, a cost no phone pays).
const GPU_ARGS = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];
const NO_GPU_ARGS = ['--disable-gpu'];

// The arguments a test or bench launches Chromium with (`gpu`: composited on SwiftShader).
export function chromiumArgs({gpu = true} = {}) {
  const args = [...CHROMIUM_ARGS, ...(gpu ? GPU_ARGS : NO_GPU_ARGS)];
  // Chromium refuses to start its sandbox as root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return args;
}

// A phone in portrait: 390 x 844 CSS pixels at a device pixel ratio of 3, with touch.
export const PHONE = {
  viewport: {width: 390, height: 844},
  deviceScaleFactor: 3,
  hasTouch: true,
  isMobile: true,
};

function isExecutable(file) {
  try {
    accessSync(file, constants.X_OK);
    return true;
  } catch {
    return false;
  }
}

export function findChromium(env = process.env) {
  if (env.CHROMIUM) {
    if (!isExecutable(env.CHROMIUM)) throw new Error(`$CHROMIUM is not executable: ${env.CHROMIUM}`);
    return env.CHROMIUM;
  }
  for (const folder of (env.PATH ?? '').split(path.delimiter).filter(Boolean)) {
    for (const name of CHROMIUM_NAMES) {
      const candidate = path.join(folder, name);
      if (isExecutable(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH (apt-get install chromium) and $CHROMIUM not set');
}

export async function launchChromium(options) {
  return chromium.launch({executablePath: findChromium(), args: chromiumArgs(options), headless: true});
}
