// A small static file server for the web build, bound to 127.0.0.1 only. It serves what a
// static host should: a file's .br or .gz twin when the browser takes that encoding (with the
// file's own type), hashed names ("index.3f2a9c01b7de.wasm") cached for a year, everything else
// revalidated on every load (ETag, 304).
// As a module: startStaticServer(folder, port) -> {server, url}. Port 0 picks a free one.
// As a program: node tools/web/static_server.mjs FOLDER [PORT]  (prints the address).
import {createReadStream} from 'node:fs';
import {lstat, realpath, stat} from 'node:fs/promises';
import {createServer} from 'node:http';
import path from 'node:path';
import {pathToFileURL} from 'node:url';

const HOST = '127.0.0.1';

const CONTENT_TYPES = new Map([
  ['.html', 'text/html; charset=utf-8'],
  ['.js', 'text/javascript; charset=utf-8'],
  ['.mjs', 'text/javascript; charset=utf-8'],
  ['.wasm', 'application/wasm'],
  ['.data', 'application/octet-stream'],
  ['.webmanifest', 'application/manifest+json'],
  ['.json', 'application/json'],
  ['.png', 'image/png'],
  ['.svg', 'image/svg+xml'],
  ['.css', 'text/css; charset=utf-8'],
  ['.ico', 'image/x-icon'],
  ['.txt', 'text/plain; charset=utf-8'],
]);

// Preferred first.
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];
const LONG_LIVED = 'public, max-age=31536000, immutable';

export function contentTypeOf(file) {
  return CONTENT_TYPES.get(path.extname(file).toLowerCase()) ?? 'application/octet-stream';
}

function send(response, status, text) {
  response.writeHead(status, {'Content-Type': 'text/plain; charset=utf-8'});
  response.end(text + '\n');
}

// Maps a request path to a file inside root, or null when it would leave root.
async function resolveInside(root, requestPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(requestPath);
  } catch {
    return null;
  }
  if (decoded.includes('\0')) return null;
  let file = path.join(root, path.normalize(decoded));
  try {
    if ((await stat(file)).isDirectory()) file = path.join(file, 'index.html');
    file = await realpath(file);
  } catch {
    return undefined;
  }
  return file === root || file.startsWith(root + path.sep) ? file : null;
}

async function serveFile(root, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    send(response, 405, 'only GET and HEAD are served');
    return;
  }
  // Not new URL(): a path such as "//x" would be read as a host.
  const requestPath = request.url.split(/[?#]/, 1)[0];
  const file = requestPath.startsWith('/') ? await resolveInside(root, requestPath) : null;
  if (file === null) {
    send(response, 400, 'bad path: ' + requestPath);
    return;
  }
  let info;
  try {
    info = file === undefined ? undefined : await stat(file);
  } catch {
    info = undefined;
  }
  if (!info || !info.isFile()) {
    send(response, 404, 'not found: ' + requestPath);
    return;
  }
  const {file: body, info: bodyInfo, encoding} = await pickEncoding(file, info, request);
  const headers = {
    'Content-Type': contentTypeOf(file),
    'Content-Length': bodyInfo.size,
    'Cache-Control': cacheControlOf(file),
    'ETag': `"${bodyInfo.size.toString(16)}-${Math.floor(bodyInfo.mtimeMs).toString(16)}${encoding ?? ''}"`,
    'Vary': 'Accept-Encoding',
  };
  if (encoding) headers['Content-Encoding'] = encoding;
  if (request.headers['if-none-match'] === headers.ETag) {
    delete headers['Content-Length'];
    response.writeHead(304, headers);
    response.end();
    return;
  }
  response.writeHead(200, headers);
  if (request.method === 'HEAD') {
    response.end();
    return;
  }
  createReadStream(body).on('error', () => response.destroy()).pipe(response);
}

export function cacheControlOf(file) {
  return /\.[0-9a-f]{12}\.[a-z0-9]+$/.test(path.basename(file)) ? LONG_LIVED : 'no-cache';
}

// The file's .br or .gz twin when the browser accepts that encoding and the twin exists.
async function pickEncoding(file, info, request) {
  const accepted = String(request.headers['accept-encoding'] ?? '')
      .split(',').map((part) => part.trim().toLowerCase().split(/\s*;\s*/))
      .filter(([, q]) => !/^q=0(\.0*)?$/.test(q ?? ''))
      .map(([name]) => name);
  for (const [encoding, ext] of ENCODINGS) {
    if (!accepted.includes(encoding)) continue;
    try {
      // Not followed when a link: like the file itself, a twin never leads out of the folder.
      const twin = await lstat(file + ext);
      if (twin.isFile()) return {file: file + ext, info: twin, encoding};
    } catch {
      // no twin: try the next encoding
    }
  }
  return {file, info, encoding: undefined};
}

export async function startStaticServer(folder, port = 0) {
  const root = await realpath(folder);
  if (!(await stat(root)).isDirectory()) throw new Error('not a folder: ' + folder);
  const server = createServer((request, response) => {
    serveFile(root, request, response).catch((error) => {
      if (!response.headersSent) send(response, 500, String(error));
      else response.destroy();
    });
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, HOST, resolve);
  });
  return {server, url: `http://${HOST}:${server.address().port}/`};
}

async function main(args) {
  const [folder, portText = '8080'] = args;
  const port = Number(portText);
  if (!folder || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: static_server.mjs FOLDER [PORT]');
    process.exit(2);
  }
  try {
    const {url} = await startStaticServer(folder, port);
    console.log(`serving ${path.resolve(folder)} at ${url}`);
  } catch (error) {
    console.error(`static_server: cannot serve ${folder} on ${HOST}:${port}: ${error.message}`);
    process.exit(1);
  }
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? '').href) {
  await main(process.argv.slice(2));
}
