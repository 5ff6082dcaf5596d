// Prints the download size of a built web folder: every file raw, gzipped and in brotli, and
// the totals; "first visit" is what a browser that takes brotli fetches (the served .br twin
// where there is one, else the file). Twins (.br, .gz) are counted as encodings, not files.
// Usage: node tools/web/dist_size.mjs DIR [--limit BYTES]   exits 1 above the limit
//        node tools/web/dist_size.mjs --compare DIR_A DIR_B  sizes by kind of file, A against B
import {readdir, readFile} from 'node:fs/promises';
import path from 'node:path';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';

const TWINS = ['.br', '.gz'];
const kb = (bytes) => `${(bytes / 1024).toFixed(0)} KB`.padStart(8);
const mb = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;

const brotli = (data) => brotliCompressSync(data, {params: {
  [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY}}).length;

async function filesUnder(folder, recursive) {
  const entries = await readdir(folder, {withFileTypes: true, recursive});
  return entries.filter((e) => e.isFile())
      .map((e) => path.relative(folder, path.join(e.parentPath ?? e.path ?? folder, e.name)))
      .sort();
}

// {name: {raw, gzip, brotli, served}} of a folder's files.
export async function measure(folder, recursive = false) {
  const names = await filesUnder(folder, recursive);
  const sizes = {};
  for (const name of names.filter((n) => !TWINS.includes(path.extname(n)))) {
    const data = await readFile(path.join(folder, name));
    const twin = names.includes(`${name}.br`) ? (await readFile(path.join(folder, `${name}.br`))).length : null;
    sizes[name] = {raw: data.length, gzip: gzipSync(data, {level: 9}).length, brotli: brotli(data),
                   served: twin ?? data.length};
  }
  return sizes;
}

const sum = (sizes, field) => Object.values(sizes).reduce((total, s) => total + s[field], 0);

async function report(folder, limit) {
  const sizes = await measure(folder);
  for (const [name, s] of Object.entries(sizes)) {
    console.log(`size ${name.padEnd(28)} ${kb(s.raw)} raw ${kb(s.gzip)} gzip ${kb(s.brotli)} brotli ` +
                `${kb(s.served)} served`);
  }
  const served = sum(sizes, 'served');
  console.log(`size total ${mb(sum(sizes, 'raw'))} raw, ${mb(sum(sizes, 'gzip'))} gzip, ` +
              `${mb(sum(sizes, 'brotli'))} brotli; first visit ${mb(served)} (${served} bytes)`);
  if (limit !== undefined && served > limit) {
    console.log(`FAIL first visit fetches ${served} bytes, above the limit of ${limit}`);
    return false;
  }
  if (limit !== undefined) console.log(`ok   first visit within ${limit} bytes`);
  return true;
}

async function compare(a, b) {
  const byKind = async (folder) => {
    const kinds = {};
    for (const [name, s] of Object.entries(await measure(folder, true))) {
      const kind = path.extname(name) || name;
      kinds[kind] ??= {raw: 0, brotli: 0};
      kinds[kind].raw += s.raw;
      kinds[kind].brotli += s.brotli;
    }
    return kinds;
  };
  const [before, after] = [await byKind(a), await byKind(b)];
  for (const kind of [...new Set([...Object.keys(before), ...Object.keys(after)])].sort()) {
    const x = before[kind] ?? {raw: 0, brotli: 0};
    const y = after[kind] ?? {raw: 0, brotli: 0};
    console.log(`size ${kind.padEnd(6)} ${kb(x.raw)} -> ${kb(y.raw)} raw, ${kb(x.brotli)} -> ${kb(y.brotli)} brotli`);
  }
}

const args = process.argv.slice(2);
if (args[0] === '--compare' && args.length === 3) {
  await compare(args[1], args[2]);
} else if (args.length === 1 || (args.length === 3 && args[1] === '--limit' && /^\d+$/.test(args[2]))) {
  process.exitCode = (await report(args[0], args[2] === undefined ? undefined : Number(args[2]))) ? 0 : 1;
} else {
  console.error('usage: node tools/web/dist_size.mjs DIR [--limit BYTES] | --compare DIR_A DIR_B');
  process.exit(2);
}
