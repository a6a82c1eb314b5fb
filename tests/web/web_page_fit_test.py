#!/usr/bin/python3
"""Holds the web page to what a teacher trying it on a Chromebook or a projector expects.

    web_page_fit_test.py --page build/web --renderer build/ci/src/render/boxproj-render

In one headless Chromium session: at device pixel ratios of 1, 1.25, 1.5, 2 and 3 the canvas holds
the renderer's pixels and the screen shows each of them as a square block of whole device
pixels, the largest that keeps the picture at most its natural CSS size; at 400 and 320 CSS
pixels wide the page does not scroll sideways and Start is in view; every control has an
accessible name; after a Start the status region announces what was drawn or the message; after
an error dialog the focus goes to the field the message names; choosing a view ticks Fit, which
can be unticked; the favicon is the program's icon and nothing the page asks for is missing;
opened from file:// the page says how to serve it. Exits 1 at the first difference.
"""
import base64
import os
import subprocess
import sys
import tempfile
import urllib.parse

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select, WebDriverWait

sys.path.insert(0, os.path.dirname(__file__))
from web_page_test import (Failure, canvas_pixels, dialog_state, page_test_main,  # noqa: E402
                           png_pixels, type_text)
from web_link_test import fresh_page, load  # noqa: E402

RATIOS = [1, 1.25, 1.5, 2, 3]
PICTURE = (350, 354)

# What the status region says after a Start: the panel's texts typed, the hidden edges' style.
ANNOUNCED = [
    ({}, "solid", "Drawn: 12 edges"),
    ({}, "dashed", "Drawn: 12 edges, 3 hidden dashed"),
    ({}, "omitted", "Drawn: 9 edges, 3 hidden left out"),
    ({"EditA1": "abc"}, "solid", 'A x: "abc" is not a number.'),
]

# A Start's texts and whether Fit is ticked, and the control that has the focus once the dialog
# of its message is closed: the field a report names, Fit for a window that cannot be fitted,
# Start for a report of no field.
FLAT_VIEW = {"EditI1": "0", "EditI2": "0", "EditJ1": "0", "EditK2": "0"}
FOCUS_AFTER = [
    ({"EditA1": "abc"}, False, "EditA1"),
    ({"EditK2": ""}, False, "EditK2"),
    ({"EditX1": "5", "EditX2": "5"}, False, "Start"),
    (FLAT_VIEW, True, "fit"),
]


def emulate(driver, width, height, ratio):
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": False})


def screen_rgba(driver, left, top, width, height):
    """The device pixels of a part of the screen, as 8-bit RGBA (left, top and size in device
    pixels)."""
    shot = driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})["data"]
    with tempfile.NamedTemporaryFile(suffix=".png") as f:
        f.write(base64.b64decode(shot))
        f.flush()
        return subprocess.run(["convert", f.name, "-crop", f"{width}x{height}+{left}+{top}",
                               "+repage", "rgba:-"], capture_output=True, check=True).stdout


def blocks(rgba, width, height, block):
    """The picture with each pixel made a block × block square."""
    rows = []
    for y in range(height):
        row = b"".join(rgba[4 * (y * width + x):4 * (y * width + x) + 4] * block
                       for x in range(width))
        rows.extend([row] * block)
    return b"".join(rows)


def check_device_pixels(driver, url, renderer):
    with tempfile.TemporaryDirectory(prefix="boxproj-fit-") as workdir:
        png = os.path.join(workdir, "default.png")
        subprocess.run([renderer, "--png", png], check=True)
        wanted = png_pixels(png)
    width, height = PICTURE
    for ratio in RATIOS:
        emulate(driver, 1000, 900, ratio)
        fresh_page(driver, url)
        driver.find_element(By.ID, "Start").click()
        box = driver.execute_script("""
const r = document.getElementById('picture').getBoundingClientRect();
return [window.devicePixelRatio, r.left, r.top, r.width, r.height];""")
        block = max(1, int(ratio))
        if box[0] != ratio:
            raise Failure(f"the page sees a device pixel ratio of {box[0]}, not {ratio}")
        css = [width * block / ratio, height * block / ratio]
        # The layout holds lengths in 64ths of a CSS pixel.
        if any(abs(got - want) > 1 / 64 for got, want in zip(box[3:], css)):
            raise Failure(f"at ratio {ratio} the picture is {box[3:]} CSS pixels, not {css}")
        if canvas_pixels(driver) != (width, height, wanted):
            raise Failure(f"at ratio {ratio} the canvas's pixels are not the renderer's")
        left, top = round(box[1] * ratio), round(box[2] * ratio)
        shown = screen_rgba(driver, left, top, width * block, height * block)
        if shown != blocks(wanted, width, height, block):
            raise Failure(f"at ratio {ratio} the screen does not show each picture pixel as a "
                          f"{block}x{block} block of device pixels")
    driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
    print(f"at device pixel ratios {RATIOS} the canvas holds the renderer's pixels, each shown "
          "as a block of max(1, floor(ratio)) device pixels on the screen")


def check_reflow(driver, url):
    for width in (400, 320):
        emulate(driver, width, 800, 1)
        load(driver, url)
        sideways, start = driver.execute_script("""
const root = document.documentElement;
const r = document.getElementById('Start').getBoundingClientRect();
return [root.scrollWidth - root.clientWidth, [r.left, r.right, window.innerWidth]];""")
        if sideways > 0 or start[0] < 0 or start[1] > start[2]:
            raise Failure(f"at {width} CSS pixels the page scrolls sideways by {sideways} and "
                          f"Start spans {start[0]} … {start[1]} of {start[2]}")
        driver.find_element(By.ID, "Start").click()
        try:
            WebDriverWait(driver, 5).until(
                lambda d: d.find_element(By.ID, "status").text == "Drawn: 12 edges")
        except Exception:
            raise Failure(f"at {width} CSS pixels Start does not draw")
    driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
    print("at 400 and 320 CSS pixels the page does not scroll sideways and Start is in view")


def check_names(driver, url):
    load(driver, url)
    tree = driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
    controls = {"textbox", "checkbox", "combobox", "button", "ColorWell", "image"}
    unnamed, named = [], 0
    for node in tree:
        role = node.get("role", {}).get("value")
        if node.get("ignored") or role not in controls:
            continue
        if node.get("name", {}).get("value", "").strip():
            named += 1
        else:
            unnamed.append(role)
    colour_wells = sum(1 for node in tree if node.get("role", {}).get("value") == "ColorWell")
    colour_inputs = driver.execute_script(
        "return document.querySelectorAll('input[type=color]').length")
    if unnamed:
        raise Failure(f"controls without an accessible name: {unnamed}")
    if colour_wells != colour_inputs:
        raise Failure(f"the page shows {colour_wells} colour inputs, not the {colour_inputs} "
                      "of its options")
    print(f"all {named} controls, the {colour_inputs} colour inputs among them, have an "
          "accessible name")


def start_with(driver, url, texts, hidden="solid", fit=False):
    fresh_page(driver, url)
    for name, text in texts.items():
        type_text(driver.find_element(By.ID, name), text)
    Select(driver.find_element(By.ID, "hidden")).select_by_value(hidden)
    if fit:
        driver.find_element(By.ID, "fit").click()
    driver.find_element(By.ID, "Start").click()


def check_announced(driver, url):
    for texts, hidden, said in ANNOUNCED:
        start_with(driver, url, texts, hidden)
        try:
            WebDriverWait(driver, 5).until(
                lambda d: d.find_element(By.ID, "status").text == said)
        except Exception:
            raise Failure(f"after a Start of {texts} with {hidden} hidden edges the status says "
                          f"{driver.find_element(By.ID, 'status').text!r}, not {said!r}")
    print(f"the status region announces each Start's outcome: {[a[2] for a in ANNOUNCED]}")


def check_focus_after_error(driver, url):
    for texts, fit, focused in FOCUS_AFTER:
        start_with(driver, url, texts, fit=fit)
        if not dialog_state(driver)[0]:
            raise Failure(f"a Start of {texts} opens no dialog")
        driver.find_element(By.ID, "report-ok").click()
        got = driver.execute_script("return document.activeElement.id")
        if got != focused:
            raise Failure(f"after the dialog of {texts} the focus is on {got!r}, not {focused!r}")
    print("after an error dialog the focus goes to the field or option its message names, "
          "else Start")


def check_view_fits(driver, url):
    fresh_page(driver, url)
    Select(driver.find_element(By.ID, "view")).select_by_value("isometric")
    fit = driver.find_element(By.ID, "fit")
    if not fit.is_selected():
        raise Failure("choosing the isometric view leaves Fit unticked")
    fit.click()
    load(driver, url)
    if driver.find_element(By.ID, "fit").is_selected():
        raise Failure("Fit unticked after choosing a view is ticked again on a reload")
    print("choosing a view ticks Fit, and unticked again it stays so")


def check_head(driver, url, icon_path):
    driver.get_log("browser")
    load(driver, url)
    icon, deferred = driver.execute_script("""
const script = document.querySelector('script[src="boxproj.js"]');
return [document.querySelector('link[rel=icon]').href, script.defer];""")
    with open(icon_path, encoding="utf-8") as f:
        program_icon = f.read()
    prefix = "data:image/svg+xml,"
    if not icon.startswith(prefix) or urllib.parse.unquote(icon[len(prefix):]) != program_icon:
        raise Failure(f"the favicon {icon[:60]!r} is not the program's icon")
    failed = [entry["message"] for entry in driver.get_log("browser")
              if entry["source"] == "network"]
    if failed or not deferred:
        raise Failure(f"requests that failed: {failed}; the script deferred: {deferred}")
    print("the favicon is the program's icon, the script is deferred, and no request fails")


def check_from_file(driver, page):
    driver.get("file://" + os.path.abspath(os.path.join(page, "index.html")))
    try:
        WebDriverWait(driver, 10).until(
            lambda d: "python3 -m http.server" in d.find_element(By.ID, "status").text)
    except Exception:
        raise Failure(f"opened from file:// the page says "
                      f"{driver.find_element(By.ID, 'status').text!r}")
    print("opened from file:// the page says to serve its folder")


def run(driver, url, options, workdir):
    check_device_pixels(driver, url, options.renderer)
    check_reflow(driver, url)
    check_names(driver, url)
    check_announced(driver, url)
    check_focus_after_error(driver, url)
    check_view_fits(driver, url)
    check_head(driver, url, options.icon)
    check_from_file(driver, options.page)


if __name__ == "__main__":
    sys.exit(page_test_main("web_page_fit_test", __doc__, run,
                            arguments=[("--icon", {"help": "the program's SVG icon"})]))
