// Prints the download size of a built web folder: every file raw and gzipped, and the totals.
// Usage: node tools/web/dist_size.mjs DIR
import {readdir, readFile} from 'node:fs/promises';
import path from 'node:path';
import {gzipSync} from 'node:zlib';

const folder = process.argv[2];
if (!folder) {
  console.error('usage: node tools/web/dist_size.mjs DIR');
  process.exit(2);
}

const kb = (bytes) => `${(bytes / 1024).toFixed(0)} KB`;
let raw = 0;
let gzipped = 0;
for (const entry of (await readdir(folder, {withFileTypes: true})).filter((e) => e.isFile())) {
  const data = await readFile(path.join(folder, entry.name));
  const packed = gzipSync(data, {level: 9}).length;
  raw += data.length;
  gzipped += packed;
  console.log(`size ${entry.name.padEnd(22)} ${kb(data.length).padStart(8)} raw ${kb(packed).padStart(8)} gzipped`);
}
console.log(`size total ${(raw / 1048576).toFixed(2)} MB raw, ${(gzipped / 1048576).toFixed(2)} MB gzipped`);
