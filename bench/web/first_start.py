#!/usr/bin/python3
"""Load to first Start drawn: the web page in headless Chromium on a local server, its Start
pressed the moment the page says it is ready, as a teacher who clicks at once would.

    bench/web/first_start.py build/web [--rounds 7]

Each round opens the page twice in the same browser: first with nothing of the page in the
browser (its HTTP cache, service worker and caches cleared, as on a first visit), then again,
when the service worker serves the files from its cache (an installed app's start). A script
run before the page's own records, from the navigation's start (performance.now()): when the
engine is ready, when the Start's click has drawn the picture (the canvas is drawn within the
click), and the next frame, when it is on the screen. Prints the median of each over the
rounds, in milliseconds.
"""
import argparse
import os
import statistics
import sys

from selenium.webdriver.support.ui import WebDriverWait

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))
from web_page_test import browser, serve  # noqa: E402

# Run before any script of the page: waits for the page's ready mark, presses Start at once and
# keeps the times in window.firstStart.
PRESS_START_WHEN_READY = """
new MutationObserver((records, observer) => {
  if (document.documentElement.dataset.ready !== 'true') return;
  observer.disconnect();
  const ready = performance.now();
  document.getElementById('Start').click();
  const drawn = performance.now();
  requestAnimationFrame(() => {
    window.firstStart = {ready: ready, drawn: drawn, shown: performance.now(),
                         painted: document.getElementById('picture').getAttribute('aria-label')};
  });
}).observe(document, {attributes: true, subtree: true, attributeFilter: ['data-ready']});
"""


def one_load(driver, url):
    driver.get(url)
    times = WebDriverWait(driver, 30).until(
        lambda d: d.execute_script("return window.firstStart || null"))
    if not times["painted"].startswith("A box in parallel projection"):
        raise RuntimeError(f"the first Start drew no box: the picture says {times['painted']!r}")
    return times


def forget_page(driver, origin):
    driver.execute_cdp_cmd("Network.clearBrowserCache", {})
    driver.execute_cdp_cmd("Storage.clearDataForOrigin", {
        "origin": origin, "storageTypes": "service_workers,cache_storage,local_storage"})


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("page")
    parser.add_argument("--rounds", type=int, default=7)
    options = parser.parse_args()
    server = serve(options.page)
    origin = f"http://127.0.0.1:{server.server_address[1]}"
    url = origin + "/index.html"
    driver = browser(1)
    try:
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                               {"source": PRESS_START_WHEN_READY})
        driver.execute_cdp_cmd("Network.enable", {})
        loads = {"first visit": [], "from the service worker": []}
        for _ in range(options.rounds):
            driver.get("about:blank")
            forget_page(driver, origin)
            loads["first visit"].append(one_load(driver, url))
            WebDriverWait(driver, 30).until(lambda d: d.execute_script(
                "return navigator.serviceWorker.controller !== null"))
            loads["from the service worker"].append(one_load(driver, url))
    finally:
        driver.quit()
        server.shutdown()
    print(f"medians of {options.rounds} rounds, ms from the navigation's start:")
    print("load\tready\tStart drawn\ton screen")
    for name, times in loads.items():
        medians = [statistics.median(t[key] for t in times) for key in ("ready", "drawn", "shown")]
        print(name + "".join(f"\t{m:.0f}" for m in medians))
    return 0


if __name__ == "__main__":
    sys.exit(main())
