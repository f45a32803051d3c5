// SPDX-License-Identifier: MIT
// Keeps the whole site for playing offline: every file of this version of the site is
// fetched into a cache named for its content, and the site's own requests are answered
// from that cache first. A new version (a new list or content, so a new name) is fetched
// in full while the old one still serves, takes over at once when complete, and the old
// cache is deleted. The build writes the version and the files in (offline_site.py).
"use strict";

const VERSION = "@VERSION@";
const FILES = "@FILES@";
const CACHE = `morvelis-${VERSION}`;

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Revalidated with the server, so no stale copy of an HTTP cache is kept as new.
    await cache.addAll(FILES.map((file) => new Request(file, { cache: "no-cache" })));
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith("morvelis-") && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // A page's address may carry a query; the fragment never reaches here.
    const kept = await cache.match(request, { ignoreSearch: request.mode === "navigate" });
    return kept ?? fetch(request);
  })());
});
