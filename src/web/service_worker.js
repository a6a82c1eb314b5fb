// Keeps the page's files in the browser, so that an installed page opens and draws without a
// network. The build writes the list of files and the build's name (a hash of those files) into
// this script: a new build is a new script, which the browser installs beside the old one. It
// fetches every file anew into a cache of its own name, takes over, and deletes the caches of
// earlier builds, so that the page is always one build's files, never a mix.
//
// The caches of this page are named "boxproj SCOPE BUILD": two copies of the page on one server
// (other folders, other scopes) keep theirs.

/* global self, caches */

const build = "@BUILD@";
const files = ["@FILES@"];
const cachePrefix = `boxproj ${self.registration.scope} `;
const cacheName = cachePrefix + build;

self.addEventListener("install", (event) => {
  // Past the browser's HTTP cache: a file it kept from the old build would be cached under the
  // new build's name. addAll keeps all the files or none.
  const requests = files.map((file) => new Request(file, { cache: "reload" }));
  event.waitUntil(
    caches
      .open(cacheName)
      .then((cache) => cache.addAll(requests))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(
          names
            .filter((name) => name.startsWith(cachePrefix) && name !== cacheName)
            .map((name) => caches.delete(name)),
        ),
      )
      .then(() => self.clients.claim()),
  );
});

// The page's folder itself is its index.html.
function cachedUrl(url) {
  return url.href === self.registration.scope ? new URL("index.html", url).href : url.href;
}

// The cache first; what it does not hold (another file of the same server) from the network.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  url.hash = "";
  event.respondWith(
    caches
      .open(cacheName)
      .then((cache) => cache.match(cachedUrl(url), { ignoreSearch: true }))
      .then((hit) => hit || fetch(request)),
  );
});
