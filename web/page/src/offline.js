// The service worker that keeps the page's files, so that the page opens again without a
// network once it has been loaded. Its cache is named after the build (bundle.mjs writes
// the name and the files in place of the two constants), so a new build replaces it whole.
/* global KONTURIN_CACHE, KONTURIN_FILES */

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(KONTURIN_CACHE).then((cache) => cache.addAll(KONTURIN_FILES)));
  self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name !== KONTURIN_CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// The page's own files from the cache first: they change only with a build, which brings a
// cache of its own.
self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cached = await caches.match(request, { ignoreSearch: true });
    return cached ?? fetch(request);
  })());
});
