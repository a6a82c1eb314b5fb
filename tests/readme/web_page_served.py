#!/usr/bin/python3
"""The README's web commands as a user types them: builds the page with its build command, serves
build/web with its server command (as written, so on its port), opens the address it names in
headless Chromium, presses Start and finds the default cube drawn: the canvas holds as many red
pixels as the renderer's PNG of the default Start.

    web_page_served.py SOURCE_DIR RENDERER
"""
import os
import re
import signal
import subprocess
import sys
import tempfile
import time
import urllib.request

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web"))
from web_page_test import browser, canvas_pixels, open_page, png_pixels  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def readme(prefix):
    return subprocess.run(["/usr/bin/python3", os.path.join(HERE, "readme_commands.py"), "get",
                           prefix], capture_output=True, text=True, check=True).stdout.strip()


def red_pixels(rgba):
    return sum(1 for i in range(0, len(rgba), 4) if rgba[i:i + 4] == b"\xff\x00\x00\xff")


def main():
    source, renderer = sys.argv[1], sys.argv[2]
    os.chdir(source)
    subprocess.run(["bash", "-c", readme("./scripts/web.sh")], check=True,
                   stdout=subprocess.DEVNULL)
    serve = readme("cd build/web")
    address = re.search(r"https?://\S+", subprocess.run(
        ["grep", "-F", serve, "README.md"], capture_output=True, text=True).stdout)
    if not address:
        raise SystemExit("the README names no address beside its server command")
    url = address.group(0)
    server = subprocess.Popen(["bash", "-c", serve], start_new_session=True,
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    driver = None
    try:
        for _ in range(100):
            try:
                urllib.request.urlopen(url, timeout=1).close()
                break
            except OSError:
                if server.poll() is not None:
                    raise SystemExit(f"'{serve}' ended: {server.stderr.read().decode()}")
                time.sleep(0.1)
        driver = browser(1)
        open_page(driver, url)
        driver.find_element(By.ID, "Start").click()
        width, height, rgba = canvas_pixels(driver)
        with tempfile.TemporaryDirectory() as scratch:
            png = os.path.join(scratch, "default.png")
            subprocess.run([renderer, "--png", png], check=True)
            expected = red_pixels(png_pixels(png))
        found = red_pixels(rgba)
        if found != expected or expected == 0:
            raise SystemExit(f"{url}: the canvas ({width}x{height}) holds {found} red pixels after "
                             f"Start, the renderer's default picture {expected}")
        print(f"'{serve}' served the page; {url} drew the default cube: {found} red pixels")
    finally:
        if driver:
            driver.quit()
        os.killpg(server.pid, signal.SIGTERM)
        server.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())
