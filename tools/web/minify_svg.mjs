// Writes SVG files smaller and drawing the same: no comments, no whitespace between tags, path
// data without the separators and repeated commands it does not need.
// Usage: node tools/web/minify_svg.mjs DIR      (every .svg under DIR, in place)
import {readdir, readFile, writeFile} from 'node:fs/promises';
import path from 'node:path';
import {pathToFileURL} from 'node:url';

// Path data of straight lines only (M, L, Z) as relative steps: "M46 36.8 L47.2 36.1 L48.5 35.5"
// -> "M46 36.8l1.2-.7 1.3-.6". Counted in whole units of the finest decimal the path uses, so
// every point lands exactly where it was. Other path data is kept as it is.
export function minifyPathData(data) {
  if (/[^MLZmlz\d.\s,eE+-]/.test(data) || /[mlz]/.test(data) || /[eE]/.test(data)) return data;
  const tokens = data.match(/[MLZ]|-?(?:\d+\.?\d*|\.\d+)/g) ?? [];
  const decimals = Math.max(0, ...tokens.filter((t) => t.includes('.')).map((t) => t.split('.')[1].length));
  const scale = 10 ** decimals;
  const units = (t) => Math.round(Number(t) * scale);
  const text = (n) => {
    const sign = n < 0 ? '-' : '';
    const whole = String(Math.abs(n)).padStart(decimals + 1, '0');
    const intPart = whole.slice(0, whole.length - decimals).replace(/^0$/, '');
    const frac = whole.slice(whole.length - decimals).replace(/0+$/, '');
    return sign + (frac ? `${intPart}.${frac}` : intPart || '0');
  };
  let out = '';
  let command = '';
  let x = 0, y = 0, startX = 0, startY = 0;
  let numbers = [];
  let written = '';  // the last thing written: '' | 'letter' | 'number'
  const put = (value) => {
    const t = text(value);
    out += (written === 'number' && !t.startsWith('-') ? ' ' : '') + t;
    written = 'number';
  };
  const letter = (l) => {
    out += l;
    written = 'letter';
  };
  let relative = false;  // an "l" is open: later steps need no letter
  for (const token of tokens) {
    if (/^[MLZ]$/.test(token)) {
      command = token;
      if (token === 'Z') {
        letter('Z');
        x = startX;
        y = startY;
        relative = false;
      }
      numbers = [];
      continue;
    }
    numbers.push(units(token));
    if (numbers.length < 2) continue;
    const [nx, ny] = numbers;
    numbers = [];
    if (command === 'M') {
      letter('M');
      put(nx);
      put(ny);
      startX = nx;
      startY = ny;
      command = 'L';  // pairs after an M's first are lines
      relative = false;
    } else if (command === 'L') {
      if (!relative) letter('l');
      relative = true;
      put(nx - x);
      put(ny - y);
    } else {
      return data;  // numbers after Z: not a shape this handles
    }
    x = nx;
    y = ny;
  }
  return numbers.length ? data : out;
}

export function minifySvg(text) {
  return text
      .replace(/<!--[\s\S]*?-->/g, '')
      .replace(/<\?xml[^>]*\?>/g, '')
      .replace(/\sd="([^"]*)"/g, (_, d) => ` d="${minifyPathData(d)}"`)
      .replace(/\s*\n\s*/g, ' ')
      .replace(/>\s+</g, '><')
      .replace(/\s+\/>/g, '/>')
      .trim();
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? '').href) {
  const folder = process.argv[2];
  if (!folder || process.argv.length > 3) {
    console.error('usage: node tools/web/minify_svg.mjs DIR');
    process.exit(2);
  }
  for (const entry of await readdir(folder, {withFileTypes: true, recursive: true})) {
    if (!entry.isFile() || !entry.name.endsWith('.svg')) continue;
    const file = path.join(entry.parentPath ?? entry.path, entry.name);
    await writeFile(file, minifySvg(await readFile(file, 'utf8')));
  }
}
