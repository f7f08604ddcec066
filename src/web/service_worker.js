// Keeps every file of the page so that Vorn opens and runs without a
// network. The build writes the list of files and the cache's name, made
// from a hash of their contents: a new build brings a new worker with a new
// cache, which replaces the old one once the page that found it has loaded.
'use strict';

const cacheName = __VORN_CACHE_NAME__;
const appFiles = __VORN_APP_FILES__;

const scope = new URL(self.registration.scope);
const appUrls = new Set(appFiles.map(file => new URL(file, scope).href));

self.addEventListener('install', event => {
  // Straight from the server: the browser's own cache may still hold the
  // previous build's files.
  event.waitUntil(caches.open(cacheName).then(
      cache => cache.addAll(appFiles.map(file => new Request(file, { cache: 'reload' })))));
});

// A page asks the new worker to take over once it has every file it needs,
// so that no page ever mixes the files of two builds.
self.addEventListener('message', event => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', event => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('vorn-') && name !== cacheName) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== scope.origin) return;
  event.respondWith(answer(request, url));
});

// The app's own files come from the cache, whatever their address's query
// (index.html?circuit=... is the page). Any other file of the site, a
// teacher's circuit for instance, comes from the network while there is one,
// and from its last copy otherwise.
async function answer(request, url) {
  const cache = await caches.open(cacheName);
  let file = url.origin + url.pathname;
  if (file === scope.href) file = new URL('index.html', scope).href;
  if (appUrls.has(file)) {
    const kept = await cache.match(file);
    if (kept) return kept;
    return fetch(request);
  }
  try {
    const response = await fetch(request);
    if (response.ok && response.type === 'basic') await cache.put(file, response.clone());
    return response;
  } catch (offline) {
    const kept = await cache.match(file);
    if (kept) return kept;
    throw offline;
  }
}
