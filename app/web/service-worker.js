// Keeps the page playable offline: every file it loads is cached on install
// and served from the cache; a new build (a new cache name) replaces the old copy.
const cacheName = 'dragrace-@BUILD@';
const files = ['./', 'index.html', 'dragrace.js', 'dragrace.wasm', 'dragrace.data', 'manifest.webmanifest', 'icon.svg'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name !== cacheName).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  // The query only chooses options (auto-play, seed): the page is the same file.
  event.respondWith(
    caches.match(event.request, {ignoreSearch: true}).then((hit) => hit || fetch(event.request)));
});
