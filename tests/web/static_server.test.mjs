// The test server must give the browser the content types it insists on and never serve a
// file outside its folder.
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import {mkdir, mkdtemp, rm, stat, symlink, utimes, writeFile} from 'node:fs/promises';
import {request} from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';
import {startStaticServer} from '../../tools/web/static_server.mjs';

let base;
let served;
let server;
let url;

// Raw request: fetch() would tidy "..", "//" and "%2e" away before they reach the server.
function get(rawPath, method = 'GET', headers = {}) {
  return new Promise((resolve, reject) => {
    const target = new URL(url);
    const req = request({host: target.hostname, port: target.port, path: rawPath, method, headers}, (res) => {
      let body = '';
      res.on('data', (chunk) => (body += chunk));
      res.on('end', () => resolve({status: res.statusCode, type: res.headers['content-type'], body,
                                   headers: res.headers}));
    });
    req.on('error', reject);
    req.end();
  });
}

before(async () => {
  base = await mkdtemp(path.join(os.tmpdir(), 'static-server-'));
  served = path.join(base, 'site');
  await mkdir(path.join(served, 'sub'), {recursive: true});
  await writeFile(path.join(base, 'secret.txt'), 'secret');
  for (const name of ['index.html', 'game.js', 'game.wasm', 'game.data', 'manifest.webmanifest',
                      'icon.png', 'sub/index.html', 'noextension', 'index.0123456789ab.wasm',
                      'index.0123456789ab.wasm.br', 'index.0123456789ab.wasm.gz', 'only-gz.js',
                      'only-gz.js.gz']) {
    await writeFile(path.join(served, name), name);
  }
  await symlink(path.join(base, 'secret.txt'), path.join(served, 'game.js.br'));
  await symlink(path.join(base, 'secret.txt'), path.join(served, 'link.txt'));
  ({server, url} = await startStaticServer(served));
});

after(async () => {
  server.close();
  await rm(base, {recursive: true, force: true});
});

test('serves on 127.0.0.1 only', () => {
  assert.equal(server.address().address, '127.0.0.1');
});

test('content types the browser needs', async () => {
  const cases = [
    ['/', 'text/html; charset=utf-8', 'index.html'],
    ['/index.html?cache=1', 'text/html; charset=utf-8', 'index.html'],
    ['/game.js', 'text/javascript; charset=utf-8', 'game.js'],
    ['/game.wasm', 'application/wasm', 'game.wasm'],
    ['/game.data', 'application/octet-stream', 'game.data'],
    ['/manifest.webmanifest', 'application/manifest+json', 'manifest.webmanifest'],
    ['/icon.png', 'image/png', 'icon.png'],
    ['/sub/', 'text/html; charset=utf-8', 'sub/index.html'],
    ['/noextension', 'application/octet-stream', 'noextension'],
  ];
  for (const [requestPath, type, body] of cases) {
    const {status, type: served, body: text} = await get(requestPath);
    assert.deepEqual({status, type: served, body: text}, {status: 200, type, body}, requestPath);
  }
});

test('a compressed twin is served in an encoding the browser takes, with the file\'s type', async () => {
  const wasm = '/index.0123456789ab.wasm';
  const cases = [
    // [path, Accept-Encoding, body served, Content-Encoding]
    [wasm, 'gzip, deflate, br', 'index.0123456789ab.wasm.br', 'br'],
    [wasm, 'gzip', 'index.0123456789ab.wasm.gz', 'gzip'],
    [wasm, 'br;q=0, gzip', 'index.0123456789ab.wasm.gz', 'gzip'],
    [wasm, '', 'index.0123456789ab.wasm', undefined],
    ['/only-gz.js', 'br, gzip', 'only-gz.js.gz', 'gzip'],
    ['/only-gz.js', 'br', 'only-gz.js', undefined],
    // A twin that is a link out of the folder is not followed.
    ['/game.js', 'br', 'game.js', undefined],
  ];
  for (const [requestPath, accept, body, encoding] of cases) {
    const response = await get(requestPath, 'GET', {'accept-encoding': accept});
    const label = `${requestPath} with "${accept}"`;
    assert.equal(response.body, body, label);
    assert.equal(response.headers['content-encoding'], encoding, label);
    assert.equal(response.headers['vary'], 'Accept-Encoding', label);
  }
  assert.equal((await get(wasm, 'GET', {'accept-encoding': 'br'})).type, 'application/wasm');
});

test('hashed files are kept for a year, the rest revalidated', async () => {
  const cases = [
    ['/index.0123456789ab.wasm', 'public, max-age=31536000, immutable'],
    ['/index.html', 'no-cache'],
    ['/game.wasm', 'no-cache'],
    ['/manifest.webmanifest', 'no-cache'],
  ];
  for (const [requestPath, cacheControl] of cases) {
    assert.equal((await get(requestPath)).headers['cache-control'], cacheControl, requestPath);
  }
  const first = await get('/index.html');
  const again = await get('/index.html', 'GET', {'if-none-match': first.headers.etag});
  assert.equal(again.status, 304);
  assert.equal(again.body, '');
  const packed = await get('/index.0123456789ab.wasm', 'GET', {'accept-encoding': 'br'});
  assert.notEqual(packed.headers.etag, (await get('/index.0123456789ab.wasm')).headers.etag,
                  'each encoding has its own tag');
});

test('nothing outside the folder is served', async () => {
  const cases = ['/../secret.txt', '/%2e%2e/secret.txt', '/..%2fsecret.txt', '//../secret.txt',
                 '/sub/../../secret.txt', '/link.txt', '/%00', '/%E0%A4%A'];
  for (const requestPath of cases) {
    const response = await get(requestPath);
    assert.ok([400, 404].includes(response.status), `${requestPath}: ${response.status}`);
    assert.ok(!response.body.includes('secret\n') && response.body !== 'secret', requestPath);
  }
});

test('a change of content is a new tag, though size and time stay', async () => {
  const file = path.join(served, 'sub', 'same.js');
  await writeFile(file, 'one');
  const {atime, mtime} = await stat(file);
  const first = await get('/sub/same.js');
  await writeFile(file, 'two');
  await utimes(file, atime, mtime);
  const again = await get('/sub/same.js', 'GET', {'if-none-match': first.headers.etag});
  assert.equal(again.status, 200);
  assert.equal(again.body, 'two');
  assert.notEqual(again.headers.etag, first.headers.etag);
  assert.match(first.headers.etag, /^"[^W]/, 'a strong tag');
});

test('--host binds where asked, and 127.0.0.1 by default', async () => {
  const other = await startStaticServer(served, 0, '127.0.0.2');
  try {
    assert.equal(other.server.address().address, '127.0.0.2');
    assert.equal(other.url, `http://127.0.0.2:${other.server.address().port}/`);
  } finally {
    other.server.close();
  }
  // The program prints the address it serves on.
  const program = spawn(process.execPath, [
    new URL('../../tools/web/static_server.mjs', import.meta.url).pathname, served, '0',
    '--host', '127.0.0.3']);
  const line = await new Promise((resolve, reject) => {
    let out = '';
    program.stdout.on('data', (chunk) => {
      out += chunk;
      if (out.includes('\n')) resolve(out);
    });
    program.on('exit', (code) => reject(new Error('exited with ' + code + ': ' + out)));
  });
  program.kill();
  assert.match(line, /^serving .* at http:\/\/127\.0\.0\.3:\d+\/$/m);
});

test('missing files and other methods get a clear status', async () => {
  assert.equal((await get('/missing.js')).status, 404);
  const posted = await get('/', 'POST');
  assert.equal(posted.status, 405);
  assert.equal(posted.headers.allow, 'GET, HEAD');
  assert.equal((await get('/game.wasm', 'HEAD')).status, 200);
});
