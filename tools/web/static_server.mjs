// A small static file server for the web build, bound to 127.0.0.1 only.
// As a module: startStaticServer(folder, port) -> {server, url}. Port 0 picks a free one.
// As a program: node tools/web/static_server.mjs FOLDER [PORT]  (prints the address).
import {createReadStream} from 'node:fs';
import {realpath, stat} from 'node:fs/promises';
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
  response.writeHead(200, {
    'Content-Type': contentTypeOf(file),
    'Content-Length': info.size,
    'Cache-Control': 'no-cache',
  });
  if (request.method === 'HEAD') {
    response.end();
    return;
  }
  createReadStream(file).on('error', () => response.destroy()).pipe(response);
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
