// The page's service worker: every file of the build is cached at install under a name that
// carries the build's content hash, served from that cache first, and the caches of other
// builds are dropped once this one takes over. tools/web/finish_dist.mjs fills in the build
// and its files.
'use strict';

const PREFIX = 'orchard-pairs-';
const CACHE = PREFIX + '__BUILD__';
const FILES = __FILES__;
const PAGE = 'index.html';

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
                      .then((cache) => cache.addAll(FILES))
                      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
                      .then((names) => Promise.all(names
                          .filter((name) => name.startsWith(PREFIX) && name !== CACHE)
                          .map((name) => caches.delete(name))))
                      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page under any address of the scope (runner options ride in the query) is the page.
  const lookup = request.mode === 'navigate' ? new URL(PAGE, self.registration.scope).href : request;
  event.respondWith(caches.open(CACHE)
                        .then((cache) => cache.match(lookup, {ignoreSearch: true}))
                        .then((cached) => cached || fetch(request)));
});
