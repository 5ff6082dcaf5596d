// Drives a built web folder in headless chromium as a phone would.
// Usage: node tests/web/run_web_test.mjs DIR [--scenario smoke] [--shots FOLDER]
//   DIR        the built folder (index.html, .js, .wasm, .data)
//   --scenario what runs after the page checks: "smoke" (tools/web/smoke) or "game" (the
//              game's web build, build/web/dist: play, then a new player's first level played
//              to its end (the guide, a wrong pair, the pause), then a level turned sideways
//              and back, then offline play, then a level on a processor throttled 4x, then a
//              level resumed after the page was closed, then a daily board shared by its link
//              and the link opened online and offline, then the browser's languages, then the
//              store's troubles), "words" (the languages alone), "first" (the first level
//              alone), "rotation" (the turned level alone), "share" (the shared board alone)
//              or "store" (the store's troubles alone: read late, cleared, a damaged data file)
//   --shots    where screenshots go (default build/web-test)
import {mkdir} from 'node:fs/promises';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {startStaticServer} from '../../tools/web/static_server.mjs';
import {launchChromium} from './browser.mjs';
import {Checks} from './checks.mjs';
import {checkFirstMinute} from './scenarios/first_minute.mjs';
import {checkGame} from './scenarios/game.mjs';
import {checkOffline} from './scenarios/offline.mjs';
import {checkResume} from './scenarios/resume.mjs';
import {checkRotation} from './scenarios/rotation.mjs';
import {checkShare} from './scenarios/share.mjs';
import {checkShell} from './scenarios/shell.mjs';
import {checkSmoke} from './scenarios/smoke.mjs';
import {checkStore} from './scenarios/store.mjs';
import {checkThrottled} from './scenarios/throttled.mjs';
import {checkWords} from './scenarios/words.mjs';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
// Each runs after the page checks, with (checks, browser, url, shots folder, served folder).
const SCENARIOS = {
  smoke: checkSmoke,
  game: async (...args) => {
    await checkGame(...args);
    await checkFirstMinute(...args);
    await checkRotation(...args);
    await checkOffline(...args);
    await checkThrottled(...args);
    await checkResume(...args);
    await checkShare(...args);
    await checkWords(...args);
    await checkStore(...args);
  },
  words: checkWords,
  first: checkFirstMinute,
  rotation: checkRotation,
  share: checkShare,
  // The game's store coming back late or cleared, and its data file damaged, alone.
  store: checkStore,
};

function parseArgs(args) {
  const options = {scenario: 'smoke', shots: path.join(ROOT, 'build', 'web-test')};
  const rest = [];
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--scenario') options.scenario = args[++i];
    else if (args[i] === '--shots') options.shots = path.resolve(args[++i] ?? '');
    else rest.push(args[i]);
  }
  if (rest.length !== 1 || !SCENARIOS[options.scenario]) {
    console.error('usage: run_web_test.mjs DIR [--scenario ' + Object.keys(SCENARIOS).join('|') +
                  '] [--shots FOLDER]');
    process.exit(2);
  }
  return {...options, folder: rest[0]};
}

async function main() {
  const options = parseArgs(process.argv.slice(2));
  await mkdir(options.shots, {recursive: true});
  const checks = new Checks();
  const {server, url} = await startStaticServer(options.folder);
  const started = Date.now();
  const browser = await launchChromium();
  try {
    console.log(`info serving ${path.resolve(options.folder)} at ${url}`);
    await checkShell(checks, browser, url);
    await SCENARIOS[options.scenario](checks, browser, url, options.shots, options.folder);
  } catch (error) {
    checks.check('the run finishes', false, error.stack ?? String(error));
  } finally {
    await browser.close();
    server.close();
  }
  console.log(`info run took ${Date.now() - started} ms; screenshots in ${options.shots}`);
  process.exitCode = checks.summary() ? 0 : 1;
}

await main();
