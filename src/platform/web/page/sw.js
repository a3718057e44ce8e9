// The game's offline copy. The build writes this build's version and files
// into the two lines below; a new version installs into a cache of its own
// in the background and takes over at the page's next start (the page asks
// it to), so a visit never mixes two versions' files.
'use strict';
const VERSION = '@VERSION@';
const FILES = ['./', @FILES@];
const CACHE = 'picture-quiz-' + VERSION;

self.addEventListener('install', (event) => {
  // All or nothing: a cache that misses a file is never used.
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' })))));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith('picture-quiz-') && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim())
  );
});

// The game's own files from this version's cache; everything else (the
// house adverts' hosts) from the network.
self.addEventListener('fetch', (event) => {
  const req = event.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) => cache.match(req, { ignoreSearch: true }).then((hit) => hit || fetch(req)))
  );
});
