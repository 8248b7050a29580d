// The page's service worker: after one visit the whole site comes from its cache, so the game starts
// and plays with no network. A new version of the site is fetched in the background and waits until
// every window of the game has closed, so it is taken up at the next start, never during a game.
'use strict';
// Filled in at build time (tools/web/offline.py): the site's files and a version made from their bytes.
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'numabe-' + VERSION;

self.addEventListener('install', (event) => {
  // Every file or none: a cache missing one would fail the game offline.
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((keys) =>
    Promise.all(keys.filter((k) => k.startsWith('numabe-') && k !== CACHE).map((k) => caches.delete(k)))));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // A file the site does not hold (a picture at a pixel ratio it has none for) answers offline as it
  // does online, as not there, rather than as a failed request.
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request, { ignoreSearch: true }).then((hit) => hit ||
      fetch(request).catch(() => new Response(null, { status: 404, statusText: 'Not Found' })))));
});
