#!/usr/bin/python3
"""The page as an installed app, in headless Chromium on a local server: installable, offline,
and updated whole by a new build.

    web_app_test.py --page build/web --renderer build/ci/src/render/boxproj-render \\
        --list build/web-build/src/web/page_files.txt

Serves a copy of the page (its files as page_files.txt lists them) and checks, in one browser:
Chromium reports no installability errors, and the manifest's icons are PNGs of 192 and 512
pixels; the service worker keeps the page's files in one cache named for the build; with the
server stopped, a reload still draws the default box, every pixel as boxproj-render's PNG; and
a new build (index.html changed, its service worker made again) served on the same address
replaces that cache by one of the new build's name that holds the new files. Prints what it
checked; exits 1 at the first difference.
"""
import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile

from selenium.common.exceptions import TimeoutException, WebDriverException
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts"))
from web_page_test import (Failure, browser, canvas_pixels, open_page,  # noqa: E402
                           png_pixels, serve)
from gen_service_worker import build_name  # noqa: E402

TEMPLATE = os.path.join(HERE, "..", "..", "src", "web", "service_worker.js")

# The page's caches, each with its files' paths, once a service worker controls the page.
CACHES = """
const done = arguments[arguments.length - 1];
navigator.serviceWorker.ready
  .then(() => caches.keys())
  .then((names) => Promise.all(names.map((name) => caches.open(name)
    .then((cache) => cache.keys())
    .then((requests) => [name, requests.map((r) => new URL(r.url).pathname.slice(1))]))))
  .then((all) => done([navigator.serviceWorker.controller !== null, all]),
        (error) => done([false, String(error)]));
"""

FETCH_TEXT = """
const done = arguments[arguments.length - 1];
fetch(arguments[0]).then((r) => r.text()).then((text) => done(text),
                                                 (error) => done('failed: ' + error));
"""


def page_files(directory):
    with open(os.path.join(directory, "page_files.txt"), encoding="utf-8") as f:
        return f.read().split()


def kept_files(directory):
    """What the service worker keeps: the page's files but itself."""
    return [name for name in page_files(directory) if name != "service_worker.js"]


def caches_when_controlled(driver, wanted):
    """The page's caches once a service worker controls the page and they are as `wanted` says
    (a condition on them), waited for; the last seen when they never are."""
    seen = [None]

    def settled(d):
        controlled, caches = d.execute_async_script(CACHES)
        seen[0] = caches
        return controlled and isinstance(caches, list) and wanted(caches)

    try:
        WebDriverWait(driver, 30).until(settled)
    except TimeoutException:
        raise Failure(f"the page's caches stay {seen[0]!r}")
    return {name: sorted(paths) for name, paths in seen[0]}


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def check_installable(driver, directory):
    errors = driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})["installabilityErrors"]
    if errors:
        raise Failure(f"Chromium finds the page not installable: {errors}")
    manifest = driver.execute_cdp_cmd("Page.getAppManifest", {})
    if manifest.get("errors"):
        raise Failure(f"the manifest has errors: {manifest['errors']}")
    for side in (192, 512):
        size = png_size(os.path.join(directory, f"icon-{side}.png"))
        if size != (side, side):
            raise Failure(f"icon-{side}.png is {size}, not a PNG of {side} x {side} pixels")
    print("Chromium reports no installability errors; the manifest has none; its icons are "
          "PNGs of 192 and 512 pixels")


def check_cache(driver, directory):
    build = build_name([os.path.join(directory, name) for name in kept_files(directory)])
    caches = caches_when_controlled(driver, lambda caches: len(caches) == 1)
    (name, paths), = caches.items()
    if not name.endswith(" " + build) or paths != sorted(kept_files(directory)):
        raise Failure(f"the cache {name!r} holds {paths}, not the build {build}'s "
                      f"{sorted(kept_files(directory))}")
    print(f"a service worker controls the page; its one cache, {name!r}, holds the page's "
          f"{len(paths)} files")
    return name


def check_offline(driver, url, server, renderer):
    server.shutdown()
    server.server_close()
    missing = driver.execute_async_script(FETCH_TEXT, "not_a_page_file.txt")
    if not missing.startswith("failed"):
        raise Failure(f"with the server stopped a file it never served still came: {missing!r}")
    try:
        open_page(driver, url)
    except WebDriverException as error:  # the browser's error page, or one that never loads
        raise Failure(f"with the server stopped, a reload does not open the page: "
                      f"{error.msg}")
    driver.find_element(By.ID, "Start").click()
    width, height, pixels = canvas_pixels(driver)
    with tempfile.TemporaryDirectory(prefix="boxproj-app-") as workdir:
        png = os.path.join(workdir, "default.png")
        subprocess.run([renderer, "--png", png], check=True)
        if pixels != png_pixels(png):
            raise Failure(f"offline, the default box ({width}x{height}) differs from the "
                          "renderer's PNG")
    print(f"with the server stopped, a reload draws the default box ({width}x{height}), every "
          "pixel as boxproj-render's PNG")


def check_new_build(driver, directory, port, old_cache):
    index = os.path.join(directory, "index.html")
    with open(index, "a", encoding="utf-8") as f:
        f.write("<!-- the next build -->\n")
    subprocess.run([sys.executable, os.path.join(HERE, "..", "..", "scripts",
                                                 "gen_service_worker.py"),
                    "--template", TEMPLATE, "--output",
                    os.path.join(directory, "service_worker.js"),
                    "--list", os.path.join(directory, "page_files.txt")] +
                   [os.path.join(directory, name) for name in kept_files(directory)], check=True)
    server = serve(directory, port)
    try:
        driver.execute_async_script("""
const done = arguments[arguments.length - 1];
navigator.serviceWorker.getRegistration().then((r) => r.update()).then(() => done(true),
                                                                         () => done(false));""")
        caches = caches_when_controlled(driver, lambda caches: len(caches) == 1 and
                                        caches[0][0] != old_cache)
        (name, paths), = caches.items()
        build = build_name([os.path.join(directory, n) for n in kept_files(directory)])
        if not name.endswith(" " + build) or paths != sorted(kept_files(directory)):
            raise Failure(f"after the new build the cache {name!r} holds {paths}, not the "
                          f"build {build}'s files")
        server.shutdown()
        kept = driver.execute_async_script(FETCH_TEXT, "index.html")
        if "<!-- the next build -->" not in kept:
            raise Failure("the new build's cache does not hold its index.html")
    finally:
        server.shutdown()
        server.server_close()
    print(f"a new build replaces the cache whole: {old_cache!r} is gone, {name!r} holds the new "
          "files")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--page", required=True)
    parser.add_argument("--renderer", required=True)
    parser.add_argument("--list", required=True, help="the build's page_files.txt")
    options = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="boxproj-app-") as directory:
        shutil.copy(options.list, os.path.join(directory, "page_files.txt"))
        for name in page_files(directory):
            if not os.path.isfile(os.path.join(options.page, name)):
                print(f"web_app_test: {options.page}/{name} is missing; build the page with "
                      "scripts/web.sh", file=sys.stderr)
                return 1
            shutil.copy(os.path.join(options.page, name), directory)
        server = serve(directory)
        port = server.server_address[1]
        url = f"http://127.0.0.1:{port}/"
        driver = browser(1)
        try:
            open_page(driver, url)
            old_cache = check_cache(driver, directory)
            check_installable(driver, directory)
            check_offline(driver, url, server, options.renderer)
            check_new_build(driver, directory, port, old_cache)
        except Failure as failure:
            print(f"web_app_test: {failure}", file=sys.stderr)
            return 1
        finally:
            driver.quit()
            server.shutdown()
    print("web_app_test: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
