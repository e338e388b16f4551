// Keeps the app for use offline: every file of it is stored at installation, and each request
// of this origin is answered from the store first. A new build has a new store, and the old
// one is removed once the new one serves.
const VERSION = '@VERSION@';
const FILES = ['@FILES@'];
const STORE = `pelworth-${VERSION}`;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(STORE)
      .then((store) => store.addAll(FILES))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((keys) => Promise.all(keys.filter((key) => key !== STORE).map((key) => caches.delete(key))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  // A folder's address (…/ or …/practice/) is its index.html, as the server would answer.
  const asFile = url.pathname.endsWith('/') ? new URL('index.html', url) : null;
  event.respondWith(
    caches
      .match(event.request, { ignoreSearch: true })
      .then((stored) => stored ?? (asFile && caches.match(asFile.href, { ignoreSearch: true })))
      .then((stored) => stored ?? fetch(event.request)),
  );
});
