// The test server must give the browser the content types it insists on and never serve a
// file outside its folder.
import assert from 'node:assert/strict';
import {mkdir, mkdtemp, rm, symlink, writeFile} from 'node:fs/promises';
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
function get(rawPath, method = 'GET') {
  return new Promise((resolve, reject) => {
    const target = new URL(url);
    const req = request({host: target.hostname, port: target.port, path: rawPath, method}, (res) => {
      let body = '';
      res.on('data', (chunk) => (body += chunk));
      res.on('end', () => resolve({status: res.statusCode, type: res.headers['content-type'], body}));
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
                      'icon.png', 'sub/index.html', 'noextension']) {
    await writeFile(path.join(served, name), name);
  }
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
    const response = await get(requestPath);
    assert.deepEqual(response, {status: 200, type, body}, requestPath);
  }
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

test('missing files and other methods get a clear status', async () => {
  assert.equal((await get('/missing.js')).status, 404);
  assert.equal((await get('/', 'POST')).status, 405);
  assert.equal((await get('/game.wasm', 'HEAD')).status, 200);
});
