// The page's service worker: after one visit the whole site comes from its cache, so the game starts
// and plays with no network. A new version of the site is fetched in the background and waits until
// every window of the game has closed, so it is taken up at the next start, never during a game.
'use strict';
// Filled in at build time (tools/web/offline.py): the site's files and a version made from their bytes.
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'numabe-' + VERSION;

self.addEventListener('install', (event) => {
  // Every file or none: a cache missing one would fail the game offline. Each is asked of the server
  // afresh, but one the page has just downloaded comes from the browser's own cache once the server
  // says it is unchanged, so a first visit downloads nothing twice.
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'no-cache' })))));
  // Where the browser routes requests itself, the site's files come straight from this version's
  // cache without starting this worker, which would cost a start its first tens of milliseconds.
  // Anything else (a picture at a pixel ratio the site has none for) still meets the fetch handler.
  if (event.addRoutes) {
    const routes = FILES.map((f) => ({
      // The file's own path, its pattern's special characters taken literally.
      condition: { urlPattern: new URLPattern({ pathname: new URL(f, self.location.href).pathname.replace(/[:*()+?{}\\]/g, '\\$&') }),
        requestMethod: 'GET' },
      source: { cacheName: CACHE },
    }));
    event.waitUntil(Promise.resolve().then(() => event.addRoutes(routes)).catch(() => {}));
  }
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
