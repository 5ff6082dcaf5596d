// Finishes a linked web folder for serving: the script, wasm and data files get their content
// hash in their names (so hosts may keep them forever), the page learns those names, the service
// worker is written with the build's hash and file list, and every file that shrinks gets a .br
// and a .gz beside it. Safe to run again on a finished folder (the test does, to make a "new
// build").
// Usage: node tools/web/finish_dist.mjs DIR
import {createHash} from 'node:crypto';
import {readdir, readFile, rename, rm, writeFile} from 'node:fs/promises';
import path from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';

const HERE = path.dirname(fileURLToPath(import.meta.url));
const WORKER_SOURCE = path.resolve(HERE, '../../platform/web/service_worker.js');
const WORKER = 'sw.js';
const PAGE = 'index.html';
// Linked names that get a hash; the page and the worker keep theirs (their address is fixed).
const HASHED = ['index.js', 'index.wasm', 'index.data'];
const COMPRESSED = ['.br', '.gz'];
// Files whose bytes are already packed: a second packing gains nothing.
const PACKED = new Set(['.png', '.jpg', '.ogg', '.woff2']);

const hashOf = (data) => createHash('sha256').update(data).digest('hex').slice(0, 12);

// "index.3f2a9c01b7de.wasm" for "index.wasm".
export function hashedName(name, hash) {
  const ext = path.extname(name);
  return `${name.slice(0, -ext.length)}.${hash}${ext}`;
}

export const isHashedName = (name) => /\.[0-9a-f]{12}\.[a-z0-9]+$/.test(name);

async function listFiles(dir) {
  return (await readdir(dir, {withFileTypes: true})).filter((e) => e.isFile()).map((e) => e.name);
}

// Renames freshly linked files to their hashed names and drops hashed files of older links.
// Returns {linked name: served name} for the three files.
async function hashLinkedFiles(dir) {
  const names = await listFiles(dir);
  const page = await readFile(path.join(dir, PAGE), 'utf8');
  const map = {};
  for (const name of HASHED) {
    if (names.includes(name)) {
      map[name] = hashedName(name, hashOf(await readFile(path.join(dir, name))));
      await rename(path.join(dir, name), path.join(dir, map[name]));
    } else {
      // Already finished: the page names the file it uses.
      const ext = path.extname(name);
      const found = page.match(new RegExp(`index\\.[0-9a-f]{12}\\${ext}`));
      if (!found) throw new Error(`${name} is neither in ${dir} nor named by its page`);
      map[name] = found[0];
    }
  }
  const keep = new Set(Object.values(map));
  for (const name of names) {
    const base = COMPRESSED.includes(path.extname(name)) ? name.slice(0, -3) : name;
    if (isHashedName(base) && !keep.has(base)) await rm(path.join(dir, name));
  }
  return map;
}

// The page loads the hashed files.
async function pointPageAt(dir, map) {
  const file = path.join(dir, PAGE);
  let page = await readFile(file, 'utf8');
  const script = /src="index(\.[0-9a-f]{12})?\.js"/;
  if (!script.test(page)) throw new Error(`${PAGE} has no script tag for index.js`);
  page = page.replace(script, `src="${map['index.js']}"`);
  const files = /const BUILD_FILES = \{[^}]*\};/;
  if (!files.test(page)) throw new Error(`${PAGE} has no BUILD_FILES line`);
  page = page.replace(files, `const BUILD_FILES = ${JSON.stringify(map)};`);
  await writeFile(file, page);
}

// The worker caches every served file; its cache name is the hash of all of them.
async function writeWorker(dir) {
  const files = (await listFiles(dir))
      .filter((name) => name !== WORKER && !COMPRESSED.includes(path.extname(name)))
      .sort();
  const build = createHash('sha256');
  for (const name of files) build.update(name).update('\0').update(await readFile(path.join(dir, name)));
  const hash = build.digest('hex').slice(0, 12);
  const source = (await readFile(WORKER_SOURCE, 'utf8'))
      .replace('__BUILD__', hash)
      .replace('__FILES__', JSON.stringify(['./', ...files]));
  await writeFile(path.join(dir, WORKER), source);
  return hash;
}

// .br and .gz beside every file they make smaller; stale ones go.
async function compressAll(dir) {
  const sizes = [];
  for (const name of await listFiles(dir)) {
    if (COMPRESSED.includes(path.extname(name))) continue;
    const data = await readFile(path.join(dir, name));
    const packed = {
      '.br': PACKED.has(path.extname(name)) ? null : brotliCompressSync(data, {params: {
        [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
        [constants.BROTLI_PARAM_SIZE_HINT]: data.length}}),
      '.gz': PACKED.has(path.extname(name)) ? null : gzipSync(data, {level: 9}),
    };
    for (const [ext, bytes] of Object.entries(packed)) {
      if (bytes && bytes.length < data.length) await writeFile(path.join(dir, name + ext), bytes);
      else await rm(path.join(dir, name + ext), {force: true});
    }
    sizes.push(name);
  }
  return sizes.length;
}

export async function finishDist(dir) {
  const map = await hashLinkedFiles(dir);
  await pointPageAt(dir, map);
  const build = await writeWorker(dir);
  const count = await compressAll(dir);
  return {build, map, count};
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? '').href) {
  const dir = process.argv[2];
  if (!dir || process.argv.length > 3) {
    console.error('usage: node tools/web/finish_dist.mjs DIR');
    process.exit(2);
  }
  try {
    const {build, count} = await finishDist(dir);
    console.log(`web: ${dir} finished, build ${build}, ${count} files`);
  } catch (error) {
    console.error(`finish_dist: ${error.message}`);
    process.exit(1);
  }
}
