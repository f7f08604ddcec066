// Keeps every file of the page so that Vorn opens and runs without a
// network. The build writes the list of files with a hash of each one's
// contents, and the cache's name, made from them all: a new build brings a
// new worker with a new cache, which replaces the old one once the page that
// found it has loaded. A file is kept only when it has its hash, so that a
// visit in the middle of a deploy (some files of the new build, some of the
// old) or a cut transfer never keeps files that cannot run together.
'use strict';

const cacheName = __VORN_CACHE_NAME__;
const appFiles = __VORN_APP_FILES__;
// No circuit file is longer (every table full): a longer answer is no
// circuit, and is not kept.
const largestCircuitFile = __VORN_LARGEST_CIRCUIT_FILE__;

const scope = new URL(self.registration.scope);
const appHashes = new Map(Object.entries(appFiles).map(
    ([file, hash]) => [new URL(file, scope).href, hash]));

// A file whose bytes are not the build's may come from a deploy still under
// way: it is fetched again a few times, a little later each time.
const fetchTries = 3;
const retryPauseMs = 500;

self.addEventListener('install', event => {
  event.waitUntil(fillCache());
});

// The new cache holds every file of the build, each with its hash, or the
// install fails and the cache is dropped: the worker then never takes over,
// the previous one keeps serving its own complete cache, and the next visit
// tries again.
async function fillCache() {
  const cache = await caches.open(cacheName);
  const failed = [];
  await Promise.all(Array.from(appHashes, async ([url, hash]) => {
    const response = await fetchChecked(url, hash);
    if (response) {
      await cache.put(url, response);
    } else {
      failed.push(url);
    }
  }));
  if (failed.length > 0) {
    await caches.delete(cacheName);
    throw new Error('not kept, without the bytes of this build: ' + failed.join(' '));
  }
}

// The file from the server, past the browser's own cache, once its bytes
// have `hash`; null when the network fails or the bytes stay other ones.
async function fetchChecked(url, hash) {
  for (let attempt = 1; ; ++attempt) {
    let response;
    try {
      response = await fetch(new Request(url, { cache: 'reload' }));
    } catch (offline) {
      return null;
    }
    const checked = response.ok ? await withHash(response, hash) : null;
    if (checked || attempt === fetchTries) return checked;
    await new Promise(resolve => setTimeout(resolve, retryPauseMs * attempt));
  }
}

// A copy of the response when its bytes have `hash`, null otherwise.
async function withHash(response, hash) {
  let bytes;
  try {
    bytes = await response.arrayBuffer();
  } catch (cut) {
    return null;
  }
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  const hex = Array.from(digest, b => b.toString(16).padStart(2, '0')).join('');
  if (hex !== hash) return null;
  return new Response(bytes, {
    status: response.status, statusText: response.statusText, headers: response.headers,
  });
}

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
  let file = url.origin + url.pathname;
  if (file === scope.href) file = new URL('index.html', scope).href;
  const hash = appHashes.get(file);
  event.respondWith(hash ? appFile(file, hash) : siteFile(event, file));
});

// The app's own files come from the cache, whatever their address's query
// (index.html?circuit=... is the page), each checked against its hash. One
// that is missing or damaged is fetched again and kept once it has its
// bytes; when it cannot be had, the request fails and the page says that it
// cannot start.
async function appFile(file, hash) {
  const cache = await caches.open(cacheName);
  const kept = await cache.match(file);
  // The kept response itself goes to the page, not a copy of its bytes: the
  // page starts sooner (by 10 ms on a fast machine) from the kept vorn.wasm.
  if (kept && await withHash(kept.clone(), hash)) return kept;
  const fetched = await fetchChecked(file, hash);
  if (!fetched) {
    if (kept) await cache.delete(file);
    return Response.error();
  }
  await cache.put(file, fetched.clone());
  return fetched;
}

// Any other file of the site, a teacher's circuit for instance, comes from
// the network while there is one, and from its last copy otherwise. Only
// what can be a circuit file is kept.
async function siteFile(event, file) {
  const cache = await caches.open(cacheName);
  let response;
  try {
    response = await fetch(event.request);
  } catch (offline) {
    const kept = await cache.match(file);
    if (kept) return kept;
    throw offline;
  }
  if (response.ok && response.type === 'basic') {
    event.waitUntil(keepIfCircuitSized(cache, file, response.clone()));
  }
  return response;
}

// Keeps the response as the file's last copy when it is no longer than the
// largest circuit file, reading no further than that. A longer one replaces
// any copy kept before, which is no longer the file at this address; one cut
// short changes nothing.
async function keepIfCircuitSized(cache, file, response) {
  const bytes = await circuitSizedBody(response);
  if (!bytes) return cache.delete(file);
  return cache.put(file, new Response(bytes, {
    status: response.status, statusText: response.statusText, headers: response.headers,
  }));
}

// The response's body when it is no longer than the largest circuit file,
// null otherwise.
async function circuitSizedBody(response) {
  if (Number(response.headers.get('Content-Length')) > largestCircuitFile) return null;
  if (!response.body) return new Blob([]);
  const reader = response.body.getReader();
  const chunks = [];
  let size = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) return new Blob(chunks);
    size += value.length;
    if (size > largestCircuitFile) {
      reader.cancel();
      return null;
    }
    chunks.push(value);
  }
}
