// The game's files kept in the browser, one cache per version, so that the game opens without a
// network and an update never mixes two versions. scripts/web.sh writes the version and the list of
// files with their SHA-256 in place of the two marks below; any change to a file changes this file,
// and the browser installs it afresh.
const VERSION = '@VERSION@';
const FILES = JSON.parse('@FILES@'); // name: { bytes, sha256 }
const PREFIX = 'lavaclimb-';
const CACHE = PREFIX + VERSION;

const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');

// Fetches every file of this version and keeps them only when each is exactly the file listed: a
// server caught half-way through an update (new list, old files) fails the install, and the
// version the page has stays in use until the next try.
async function install() {
  await caches.delete(CACHE);
  const cache = await caches.open(CACHE);
  try {
    for (const [name, want] of Object.entries(FILES)) {
      const response = await fetch(new Request(name, { cache: 'no-cache' }));
      if (!response.ok) throw new Error(`${name}: ${response.status}`);
      const body = await response.arrayBuffer();
      const sha256 = hex(await crypto.subtle.digest('SHA-256', body));
      if (body.byteLength !== want.bytes || sha256 !== want.sha256)
        throw new Error(`${name} on the server is not of version ${VERSION}`);
      const headers = { 'Content-Type': response.headers.get('Content-Type') || 'application/octet-stream' };
      await cache.put(name, new Response(body, { headers }));
    }
  } catch (e) {
    await caches.delete(CACHE);
    throw e;
  }
}

self.addEventListener('install', (event) => {
  // A whole new version takes over at once: a page that is running keeps what it loaded, the next
  // start opens the new one.
  event.waitUntil(install().then(() => self.skipWaiting()));
});

// Keeps this version and the one before it (a page that was still loading that one finishes from
// it); older ones go.
self.addEventListener('activate', (event) => {
  event.waitUntil(
    (async () => {
      const ours = (await caches.keys()).filter((k) => k.startsWith(PREFIX) && k !== CACHE);
      for (const old of ours.slice(0, -1)) await caches.delete(old);
      await self.clients.claim();
    })()
  );
});

// The file a request names, relative to the page ('' is the page itself); null for anything else.
function fileOf(request) {
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (request.method !== 'GET' || url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const name = url.pathname.slice(scope.pathname.length) || 'index.html';
  return request.mode === 'navigate' ? 'index.html' : name;
}

// The page asks for its files with ?v=VERSION: each comes from the cache of the page's own version
// while that is kept, so a page never runs one version's program with another's data.
async function answer(request, name) {
  const asked = new URL(request.url).searchParams.get('v');
  for (const version of asked && asked !== VERSION ? [asked, VERSION] : [VERSION]) {
    const key = PREFIX + version;
    if (!(await caches.has(key))) continue;
    const hit = await (await caches.open(key)).match(name);
    if (hit) return hit;
  }
  return fetch(request);
}

self.addEventListener('fetch', (event) => {
  const name = fileOf(event.request);
  if (name !== null && (name in FILES || event.request.mode === 'navigate')) event.respondWith(answer(event.request, name));
});

// The page's status and the browser test ask which version this is and which versions are kept.
self.addEventListener('message', (event) => {
  if (event.data === 'lavaclimb-version')
    event.waitUntil(
      caches.keys().then((keys) => event.source.postMessage({ version: VERSION, kept: keys.filter((k) => k.startsWith(PREFIX)) }))
    );
});
