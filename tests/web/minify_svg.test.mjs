// The browser build's pictures are minified SVG: every point of every path must land exactly
// where it was, and what the minifier does not understand must pass through untouched.
import assert from 'node:assert/strict';
import {readdir, readFile} from 'node:fs/promises';
import path from 'node:path';
import {test} from 'node:test';
import {fileURLToPath} from 'node:url';
import {minifyPathData, minifySvg} from '../../tools/web/minify_svg.mjs';

const CONTENT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../content');

// The absolute points of M/L/Z path data, absolute or relative, in thousandths.
function pointsOf(data) {
  const tokens = data.match(/[MLZmlz]|-?(?:\d+\.?\d*|\.\d+)/g) ?? [];
  const points = [];
  let command = 'M';
  let x = 0, y = 0, startX = 0, startY = 0, pending = [];
  for (const token of tokens) {
    if (/^[MLZmlz]$/.test(token)) {
      command = token;
      if (token === 'Z' || token === 'z') {
        [x, y] = [startX, startY];
        points.push(['Z', x, y]);
      }
      continue;
    }
    pending.push(Math.round(Number(token) * 1000));
    if (pending.length < 2) continue;
    const [a, b] = pending;
    pending = [];
    const relative = command === command.toLowerCase();
    [x, y] = relative ? [x + a, y + b] : [a, b];
    if (command === 'M' || command === 'm') {
      [startX, startY] = [x, y];
      points.push(['M', x, y]);
      command = relative ? 'l' : 'L';
    } else {
      points.push(['L', x, y]);
    }
  }
  return points;
}

test('line paths become relative steps with every point where it was', () => {
  const cases = [
    // [path data, minified]
    ['M46 36.8 L47.2 36.1 L48.5 35.5', 'M46 36.8l1.2-.7 1.3-.6'],
    ['M0 0 L10 0 L10 10 Z M20 20 L25 25 Z', 'M0 0l10 0 0 10ZM20 20l5 5Z'],
    ['M1.25 1 L1 0.5 L-2 -2', 'M1.25 1l-.25-.5-3-2.5'],
    ['M5 5 L5 5', 'M5 5l0 0'],
  ];
  for (const [data, minified] of cases) {
    assert.equal(minifyPathData(data), minified, data);
    assert.deepEqual(pointsOf(minified), pointsOf(data), data);
  }
});

test('path data other than straight lines passes through as it is', () => {
  for (const data of ['M0 0 C1 2 3 4 5 6', 'M0 0 l1 1', 'M1e2 0 L0 0', 'M0 0 L1']) {
    assert.equal(minifyPathData(data), data);
  }
});

test('whitespace and comments go, attributes and text stay', () => {
  const svg = '<!-- a note -->\n<svg width="4">\n  <path id="p" d="M0 0 L1 1"  />\n' +
              '  <circle cx="1" r="2"/>\n</svg>\n';
  assert.equal(minifySvg(svg), '<svg width="4"><path id="p" d="M0 0l1 1"/><circle cx="1" r="2"/></svg>');
});

test('every picture of the game keeps its points', async () => {
  const files = (await readdir(CONTENT, {recursive: true})).filter((name) => name.endsWith('.svg'));
  assert.ok(files.length > 50, `${files.length} pictures`);
  for (const name of files) {
    const text = await readFile(path.join(CONTENT, name), 'utf8');
    const before = [...text.matchAll(/\sd="([^"]*)"/g)].map((m) => m[1]);
    const after = [...minifySvg(text).matchAll(/\sd="([^"]*)"/g)].map((m) => m[1]);
    assert.equal(after.length, before.length, name);
    before.forEach((data, i) => assert.deepEqual(pointsOf(after[i]), pointsOf(data), `${name} path ${i}`));
  }
});
