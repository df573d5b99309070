// Keeps one version of the game for playing offline. Its files carry their content's hash in
// their names, so a version's cache holds exactly its own files; the page itself is asked of the
// network first, so a new version is found at the next visit, and is taken from the cache when
// the network is gone. A new version's files are all cached before it takes over, and the older
// caches are dropped after.
"use strict";

const VERSION = "@VERSION@";
const FILES = ["@FILES@"];
const CACHE = "quillmoor-" + VERSION;

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(
        names.filter((name) => name.startsWith("quillmoor-") && name !== CACHE)
          .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  // The leaderboard is live data: never from a cache, so offline it fails as it should.
  if (request.method !== "GET" || url.origin !== self.location.origin || url.pathname.includes("/lb/"))
    return;
  if (request.mode === "navigate") {
    // Offline, this version's own page, which names only this version's files.
    event.respondWith(fetch(request).catch(() => caches.match("./", { cacheName: CACHE })));
    return;
  }
  event.respondWith(
    caches.match(request, { cacheName: CACHE }).then((kept) => kept || fetch(request)));
});
