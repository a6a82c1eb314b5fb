// The page as an app: its service worker (service_worker.js) keeps the page's files in the
// browser, so that an installed page opens and draws offline. Browsers run service workers only
// on a secure origin (HTTPS, or localhost); elsewhere the page works as before, online.
// Registered once the page has loaded, so that its fetches never slow the first Start.

function registerServiceWorker() {
  if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
  if (location.protocol !== "https:" && location.protocol !== "http:") return;
  navigator.serviceWorker.register("service_worker.js").catch((error) => {
    // The page still draws; it is only not kept for offline use.
    console.warn("boxproj: the page is not kept for offline use:", error);
  });
}

if (document.readyState === "complete") registerServiceWorker();
else addEventListener("load", registerServiceWorker);
