// A small static file server for the web build, bound to 127.0.0.1 unless told otherwise. It
// serves what a static host should: a file's .br or .gz twin when the browser takes that
// encoding (with the file's own type), hashed names ("index.3f2a9c01b7de.wasm") cached for a
// year, everything else revalidated on every load (a strong ETag from the content, 304).
// As a module: startStaticServer(folder, port, host) -> {server, url}. Port 0 picks a free one.
// As a program: node tools/web/static_server.mjs FOLDER [PORT] [--host ADDRESS]  (prints the
// address; --host 0.0.0.0 serves the folder to every device of the network this one is on).
import {createHash} from 'node:crypto';
import {lstat, readFile, realpath, stat} from 'node:fs/promises';
import {createServer} from 'node:http';
import {networkInterfaces} from 'node:os';
import path from 'node:path';
import {pathToFileURL} from 'node:url';

const DEFAULT_HOST = '127.0.0.1';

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

function send(response, status, text, extraHeaders = {}) {
  response.writeHead(status, {'Content-Type': 'text/plain; charset=utf-8', ...extraHeaders});
  response.end(text + '\n');
}

// A strong validator from the bytes themselves: any change of content is a new tag, whatever
// the file's size and time say.
function etagOf(bytes) {
  return '"' + createHash('sha256').update(bytes).digest('base64url').slice(0, 27) + '"';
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
    send(response, 405, 'only GET and HEAD are served', {'Allow': 'GET, HEAD'});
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
  const {file: body, encoding} = await pickEncoding(file, info, request);
  // Read whole (a build's files are small), so the tag and the bytes sent are the same content.
  const bytes = await readFile(body);
  const headers = {
    'Content-Type': contentTypeOf(file),
    'Content-Length': bytes.length,
    'Cache-Control': cacheControlOf(file),
    'ETag': etagOf(bytes),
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
  response.end(request.method === 'HEAD' ? undefined : bytes);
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

export async function startStaticServer(folder, port = 0, host = DEFAULT_HOST) {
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
    server.listen(port, host, resolve);
  });
  const shown = host.includes(':') ? `[${host}]` : host;
  return {server, url: `http://${shown}:${server.address().port}/`};
}

// The addresses other devices of this one's networks can use, for a server on every address.
function networkUrls(port) {
  const urls = [];
  for (const entries of Object.values(networkInterfaces())) {
    for (const entry of entries ?? []) {
      if (entry.family === 'IPv4' && !entry.internal) urls.push(`http://${entry.address}:${port}/`);
    }
  }
  return urls;
}

function parseArgs(args) {
  const positional = [];
  let host = DEFAULT_HOST;
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--host') {
      host = args[++i];
      if (!host) return {error: '--host needs an address, such as 0.0.0.0'};
    } else {
      positional.push(args[i]);
    }
  }
  const [folder, portText = '8080', extra] = positional;
  const port = Number(portText);
  if (!folder || extra !== undefined || !Number.isInteger(port) || port < 0 || port > 65535)
    return {error: 'usage: static_server.mjs FOLDER [PORT] [--host ADDRESS]'};
  return {folder, port, host};
}

async function main(args) {
  const {folder, port, host, error} = parseArgs(args);
  if (error) {
    console.error(error);
    process.exit(2);
  }
  try {
    const {server, url} = await startStaticServer(folder, port, host);
    console.log(`serving ${path.resolve(folder)} at ${url}`);
    if (host === '0.0.0.0' || host === '::') {
      const others = networkUrls(server.address().port);
      console.log('open on a phone of the same network: ' + (others.join(' or ') || url));
      console.log('every device of that network can read this folder while it runs');
    }
  } catch (error) {
    console.error(`static_server: cannot serve ${folder} on ${host}:${port}: ${error.message}`);
    process.exit(1);
  }
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? '').href) {
  await main(process.argv.slice(2));
}
