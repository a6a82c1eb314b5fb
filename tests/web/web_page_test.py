#!/usr/bin/python3
"""Drives the web page in headless Chromium as a user would and holds it to boxproj-render.

    web_page_test.py --page build/web --renderer build/ci/src/render/boxproj-render \\
        --ui src/desktop/control_panel/control_panel.ui [--starts 200] [--seed 7]

Serves the page on 127.0.0.1, types the texts of random Starts into the panel's fields (ordinary
numbers, far vertices, texts that overflow, divide by zero or are not numbers; a Start that
changes every field pastes its texts, and every field is typed into by some Start), sets random
figure options in the Figure group, presses Start, and compares the canvas's pixels with the
PNG boxproj-render draws for the same texts and options, and the message in the page's dialog
with the renderer's report; for the figures drawn, presses Save PNG, Save SVG and Save TikZ and
holds the files downloaded to the canvas's pixels and to the renderer's --svg and --tikz bytes.
Then: the Tab order against the panel's layout, the dialog (modal,
OK closes it, the focus goes to the field it names), the fields' capacity against the renderer's,
and the bad values of the table tests/support/bad_start_values.tsv that the Figure group's choices
can hold, each reported with the renderer's message. (web_page_fit_test.py holds the picture at
other device pixel ratios.)
Prints what it checked; exits 1 at the first difference. A missing page is a failure.
"""
import argparse
import base64
import functools
import http.server
import json
import os
import random
import re
import subprocess
import sys
import tempfile
import threading
import time
import xml.etree.ElementTree as ET
import zlib

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.service import Service as ChromeService
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "scripts"))
# The cross comparison's random field texts, its batch lines and its pixel comparison.
from cross_compare import Texts, batch_line, flag_options, opaque_rgba  # noqa: E402
# The table of bad Start values and their messages, which the node test checks whole.
from bad_values_test import bad_values  # noqa: E402

SIZES = ["350x354", "525x531", "700x708"]
VIEW_FIELDS = ("EditI1", "EditI2", "EditJ1", "EditJ2", "EditK1", "EditK2")


class Failure(Exception):
    pass


def serve(directory, port=0):
    """The page from a server of its own on the loopback address, on that port or a free one."""
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    handler = functools.partial(Quiet, directory=directory)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def browser(scale):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu",
                     "--disable-dev-shm-usage", f"--force-device-scale-factor={scale}",
                     "--window-size=1400,1100"):
        options.add_argument(argument)
    service = ChromeService(executable_path="/usr/bin/chromedriver")
    return webdriver.Chrome(options=options, service=service)


def page_test_main(name, description, run, arguments=(), page_files=("index.html",),
                   renderer=True):
    """The main of a page test: reads --page, --renderer (unless renderer is False) and the
    test's own arguments (each (flag, argparse's keywords); required unless the keywords say
    otherwise), serves the page
    folder, opens one browser and calls run(driver, url, options, workdir) with a scratch
    folder. Prints the first Failure and returns 1; returns 0 when run returns. A page file
    missing from the folder is a failure."""
    parser = argparse.ArgumentParser(description=description.split("\n\n")[0])
    parser.add_argument("--page", required=True)
    if renderer:
        parser.add_argument("--renderer", required=True)
    for flag, keywords in arguments:
        parser.add_argument(flag, **{"required": True, **keywords})
    options = parser.parse_args()
    for file in page_files:
        if not os.path.isfile(os.path.join(options.page, file)):
            print(f"{name}: {options.page}/{file} is missing; build the page with scripts/web.sh",
                  file=sys.stderr)
            return 1
    server = serve(options.page)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    driver = browser(1)
    try:
        with tempfile.TemporaryDirectory(prefix=f"boxproj-{name}-") as workdir:
            run(driver, url, options, workdir)
    except Failure as failure:
        print(f"{name}: {failure}", file=sys.stderr)
        return 1
    finally:
        driver.quit()
        server.shutdown()
    print(f"{name}: all checks passed")
    return 0


def open_page(driver, url):
    driver.get(url)
    WebDriverWait(driver, 30).until(
        lambda d: d.execute_script("return document.documentElement.dataset.ready === 'true'"))


# canvasPixels() reads the canvas's pixels at once and gives a promise of [width, height, the
# RGBA bytes deflated (zlib's format) and in base64]: a picture is mostly runs of one colour, and
# the browser deflates it in a few milliseconds, where its whole bytes took tens of milliseconds
# to cross to the test.
CANVAS_PIXELS_OF = """
function canvasPixels() {
  const canvas = document.getElementById('picture');
  const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  const deflated = new Blob([data]).stream().pipeThrough(new CompressionStream('deflate'));
  return new Response(deflated).arrayBuffer().then(buffer => {
    const bytes = new Uint8Array(buffer);
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return [canvas.width, canvas.height, btoa(text)];
  });
}
"""


def run_with_pixels(driver, script, *arguments):
    """Runs the script's body, which returns an array whose items may be canvasPixels()'s
    promises, with those arguments, and gives the array once the promises are kept; each item
    canvasPixels() gave is to be read with unpacked_pixels."""
    result = driver.execute_async_script(CANVAS_PIXELS_OF + """
const done = arguments[arguments.length - 1];
Promise.all((function () {""" + script + """}).apply(null, Array.from(arguments).slice(0, -1)))
  .then(done, error => done({failed: String(error)}));
""", *arguments)
    if isinstance(result, dict):
        raise Failure(f"the canvas's pixels could not be read: {result['failed']}")
    return result


def unpacked_pixels(packed):
    """canvasPixels()'s [width, height, data] as width, height and the RGBA bytes."""
    width, height, data = packed
    return width, height, zlib.decompress(base64.b64decode(data))


def canvas_pixels(driver):
    return unpacked_pixels(run_with_pixels(driver, "return [canvasPixels()];")[0])


def png_pixels(path):
    """The PNG's pixels as 8-bit RGBA, decoded by ImageMagick."""
    return subprocess.run(["convert", path, "rgba:-"], capture_output=True, check=True).stdout


def comparable(rgba, width, height, boxes):
    """The pixels as compared: a fully transparent pixel as 0, 0, 0, 0 whatever its colour, and
    the vertex labels and axis names left out, whose glyphs the page draws with the browser's
    font: the boxes of their ink grown by the 2 pixels that the placement keeps clear of every
    edge."""
    pixels = bytearray(opaque_rgba(rgba))
    grow = 2
    for left, top, w, h in boxes:
        for y in range(max(top - grow, 0), min(top + h + grow, height)):
            start = max(left - grow, 0)
            end = min(left + w + grow, width)
            if start < end:
                pixels[4 * (y * width + start):4 * (y * width + end)] = bytes(4 * (end - start))
    return bytes(pixels)


DIALOG_STATE = """
const d = document.getElementById('report');
const state = [d.open, d.open && d.matches(':modal'),
               document.getElementById('report-text').textContent];
"""


def dialog_state(driver):
    return driver.execute_script(DIALOG_STATE + "return state;")


def start_outcome(driver, with_pixels):
    """After a Start, read at once: the dialog's state and, when asked for, the canvas's pixels
    and the boxes of the labels' ink."""
    state, pixels, boxes = run_with_pixels(driver, DIALOG_STATE + """
if (!arguments[0]) return [state, null, null];
return [state, canvasPixels(),
        lastOutcome.labels.map(l => [l.left, l.top, l.width, l.height])];
""", with_pixels)
    if pixels is not None:
        pixels = unpacked_pixels(pixels)
    return state, pixels, boxes


def type_text(field, text):
    """Types text into the field as a user replaces a field's text: all of it selected, then the
    new text typed over it (an empty text deletes it)."""
    field.send_keys(Keys.CONTROL + "a" + Keys.NULL + (text if text else Keys.DELETE))


def press(driver, element):
    """Clicks the element with the mouse, as one chain of the browser's input actions: without
    WebDriver's checks of the element before its click, which cost the browser tens of
    milliseconds."""
    ActionChains(driver, duration=0).click(element).perform()


def type_texts(driver, fields, texts):
    """Types each text into its field (of fields, by name) as type_text does, the field clicked
    into first: every key pressed and released in turn, in one chain of the browser's input
    actions for all of them."""
    keys = ActionChains(driver, duration=0)
    for name, text in texts.items():
        keys.click(fields[name]).key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL)
        keys.send_keys(text if text else Keys.DELETE)
    keys.perform()


PASTE_TEXTS = """
for (const [name, text] of Object.entries(arguments[0])) {
  const field = document.getElementById(name);
  field.focus();
  field.select();
  if (text) document.execCommand('insertText', false, text);
  else document.execCommand('delete');
}
"""


def paste_texts(driver, texts):
    """Replaces the texts of those fields as a user pasting into each does: all of its text
    selected, the new text inserted over it (an empty text deletes it), through the browser's
    editing as a paste goes, in one script for all of them."""
    driver.execute_script(PASTE_TEXTS, texts)


def elements(driver, names):
    """The page's elements of those ids, found at once."""
    found = driver.execute_script(
        "return arguments[0].map(name => document.getElementById(name))", names)
    return dict(zip(names, found))


FIELD_VALUES = "return arguments[0].map(name => document.getElementById(name).value)"


def field_values(driver, names):
    """What the fields hold, read at once."""
    return dict(zip(names, driver.execute_script(FIELD_VALUES, names)))


def expect_typed(driver, wanted):
    """The fields hold the texts typed, and no report is open over them."""
    held, report_open = driver.execute_script(
        "return [(function () {" + FIELD_VALUES + "})(arguments[0]), "
        "document.getElementById('report').open]", list(wanted))
    if report_open:
        raise Failure("the report is still open over the fields typed into")
    held = dict(zip(wanted, held))
    for field, text in wanted.items():
        if held[field] != text:
            raise Failure(f"{field}: typed {text!r}, the field holds {held[field]!r}")


def figure_options(rng):
    """Random options of the Figure group: what the page is set to, and the same as the
    renderer's options."""
    page, render = {}, []
    size = rng.choice(SIZES)
    page["size"] = size
    if size != "350x354":
        render += ["--size", size]
    if rng.randrange(3) == 0:
        view = rng.choice(["isometric", "dimetric", "cavalier", "cabinet", "planometric"])
        page["view"] = view
        render += ["--view", view]
    for flag in ("fit", "axes", "labels"):
        page[flag] = rng.randrange(4) == 0
        if page[flag]:
            render.append("--" + flag)
    hidden = rng.choice(["solid", "solid", "dashed", "omitted"])
    page["hidden"] = hidden
    if hidden != "solid":
        render += ["--hidden", hidden]
    if rng.randrange(3) == 0:
        colour = rng.choice(["#000000", "#336699", "#00aa00"])
        page["color"] = colour
        render += ["--color", colour]
    if hidden == "dashed" and rng.randrange(2) == 0:
        page["hiddenColor"] = "#888888"
        render += ["--hidden-color", "#888888"]
    if rng.randrange(4) == 0:
        page["transparent"] = True
        render += ["--background", "none"]
    width = rng.choice(["1", "1", "2", "3"])
    page["lineWidth"] = width
    if width != "1":
        render += ["--line-width", width]
    return page, render


SET_COLOUR = """
const input = document.getElementById(arguments[0]);
input.value = arguments[1];
input.dispatchEvent(new Event('input', {bubbles: true}));
input.dispatchEvent(new Event('change', {bubbles: true}));
"""

# Picks the choices [id, value] in their order as WebDriver's click on an option does (the option
# selected, then the select's input and change events), and gives whether each of the boxes is
# ticked.
CHOOSE_AND_READ = """
for (const [id, value] of arguments[0]) {
  const select = document.getElementById(id);
  const option = Array.from(select.options).find(o => o.value === value);
  if (!option) return 'no choice ' + JSON.stringify(value) + ' in ' + id;
  option.selected = true;
  select.dispatchEvent(new Event('input', {bubbles: true}));
  select.dispatchEvent(new Event('change', {bubbles: true}));
}
return arguments[1].map(id => [document.getElementById(id),
                               document.getElementById(id).checked]);
"""

FIGURE_BOXES = ("fit", "axes", "labels", "transparent", "hiddenColorOwn")


def choose(driver, choices, boxes=()):
    """Picks the choices (id, value) in their order and gives the boxes of those ids with
    whether each is ticked, in one script."""
    found = driver.execute_script(CHOOSE_AND_READ, choices, list(boxes))
    if isinstance(found, str):
        raise Failure(f"the page offers {found}")
    return dict(zip(boxes, found))


def set_figure(driver, page):
    """Sets the Figure group as a user would: choices picked, boxes ticked with the mouse."""
    # Choosing a view ticks Fit, which the user may untick again: the view comes first.
    boxes = choose(driver, [("size", page["size"])] +
                   ([("view", page["view"])] if "view" in page else []), FIGURE_BOXES)
    clicks = ActionChains(driver, duration=0)
    clicked = False
    for flag, (box, ticked) in boxes.items():
        wanted = bool(page.get(flag) or (flag == "hiddenColorOwn" and "hiddenColor" in page))
        if ticked != wanted:
            clicks.click(box)
            clicked = True
    if clicked:
        clicks.perform()
    choose(driver, [("hidden", page["hidden"]), ("lineWidth", page["lineWidth"])])
    # A colour picker is a dialog of the system's; its value is set as the picker would.
    driver.execute_script(SET_COLOUR, "color", page.get("color", "#ff0000"))
    if "hiddenColor" in page:
        driver.execute_script(SET_COLOUR, "hiddenColor", page["hiddenColor"])


def generate(names, defaults, count, seed):
    """Random Starts: the field texts that differ from the defaults, figure options for every
    fourth, and whether the case changes every field (its texts are pasted, not typed)."""
    rng = random.Random(seed)
    texts = Texts(rng)
    cases = []
    for i in range(count):
        changed = rng.sample(names, rng.choice([0, 1, 2, 3, 4, len(names)]))
        whole_panel = len(changed) == len(names)
        values = {name: texts.start_text() for name in changed}
        if rng.randrange(8) == 0:  # equal bounds of a scale: a division by zero or 0/0
            pair = rng.choice([("EditX1", "EditX2"), ("EditY1", "EditY2")])
            values[pair[1]] = values.get(pair[0], defaults[pair[0]])
        page, render = figure_options(rng) if i % 4 == 3 else ({}, [])
        if "view" in page:
            # The view fills i', j', k'; typing in one of them would leave the view.
            for name in VIEW_FIELDS:
                values.pop(name, None)
        cases.append((values, page, render, whole_panel))
    return cases


def render_batch(renderer, cases, workdir):
    """Every case as a line of one --batch run of the renderer: per line its PNG, SVG and TikZ
    files, its fault report and its other messages."""
    flags = flag_options(renderer)
    lines = [batch_line(render + [f"{name}={text}" for name, text in values.items()], flags)
             for values, _, render, _ in cases]
    path = os.path.join(workdir, "cases.jsonl")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    outputs = [word for extension in ("png", "svg", "tikz")
               for word in ("--" + extension, os.path.join(workdir, "{n}." + extension))]
    p = subprocess.run([renderer, "--batch", path] + outputs, capture_output=True, text=True,
                       env=dict(os.environ, LC_ALL="C.UTF-8"))
    # A fault's report is the line without the renderer's name; its own messages carry it.
    reports, messages = {}, {}
    for line in p.stderr.splitlines():
        own = line.startswith("boxproj-render: ")
        number, _, text = line.removeprefix("boxproj-render: ").removeprefix(
            "line ").partition(": ")
        (messages if own else reports).setdefault(int(number), []).append(text)
    return reports, messages


def expected_dialog(reports, messages, n):
    """What the page's dialog should say for case n: the fault's report word for word, or a
    window --fit cannot find, which the page names "Fit"; None when nothing is reported."""
    if n in reports:
        return reports[n][0]
    for message in messages.get(n, []):
        if message.startswith("--fit: "):
            return "Fit: " + message.removeprefix("--fit: ")
    return None


def download_into(driver, folder):
    """Makes the browser save what the page downloads into folder, without asking."""
    driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                           {"behavior": "allow", "downloadPath": folder})


def saved_file(driver, button, name, folder):
    """Presses a Save button and gives the path of the file the browser saved, once it is
    whole."""
    press(driver, driver.find_element(By.ID, button))
    return downloaded(folder, name, button)


def downloaded(folder, name, button):
    """The path of the file the browser saved into folder, once it is whole: the browser writes
    a download under a name of its own first, and may make the file under its name before its
    bytes are in; none of the page's files is empty. The browser renames its file to the name a
    few milliseconds after the press: the folder is looked at every 5 ms."""
    path = os.path.join(folder, name)
    deadline = time.monotonic() + 30
    sizes = []
    while True:
        busy = any(f.endswith(".crdownload") for f in os.listdir(folder))
        sizes = (sizes + [os.path.getsize(path) if os.path.exists(path) else -1])[-3:]
        if not busy and len(sizes) == 3 and len(set(sizes)) == 1 and sizes[0] > 0:
            return path
        if time.monotonic() > deadline:
            raise Failure(f"{button} saved no whole {name} (the folder holds "
                          f"{os.listdir(folder)}, the file {sizes[-1]} bytes)")
        time.sleep(0.005)


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def check_saves(driver, workdir, n, label):
    """Presses the three Save buttons: the PNG holds the canvas's pixels, the SVG and the TikZ
    are the renderer's files for the same case, byte for byte."""
    folder = os.path.join(workdir, f"saved-{n}")
    os.makedirs(folder)
    download_into(driver, folder)
    png = saved_file(driver, "savePng", "box.png", folder)
    width, height, pixels = canvas_pixels(driver)
    if opaque_rgba(png_pixels(png)) != opaque_rgba(pixels):
        raise Failure(f"{label}: Save PNG gives other pixels than the canvas's ({width}x{height})")
    for button, extension in (("saveSvg", "svg"), ("saveTikz", "tikz")):
        ours = read_bytes(saved_file(driver, button, "box." + extension, folder))
        renderer = os.path.join(workdir, f"{n}.{extension}")
        if not os.path.exists(renderer):
            raise Failure(f"{label}: the renderer wrote no {extension.upper()}")
        theirs = read_bytes(renderer)
        if ours != theirs:
            line = next((i for i, (a, b) in enumerate(zip(ours.split(b"\n"),
                                                           theirs.split(b"\n"))) if a != b),
                        None)
            raise Failure(f"{label}: Save {extension.upper()} differs from boxproj-render's "
                          f"--{extension} ({len(ours)} bytes against {len(theirs)}, first at "
                          f"line {line + 1 if line is not None else 'the end'})")


def check_starts(driver, url, renderer, names, defaults, count, seed):
    cases = generate(names, defaults, count, seed)
    current = dict(defaults)
    fields = elements(driver, names + ["Start", "report-ok"])
    fresh_needed = False
    seen = {"drawn": 0, "reported": 0, "figures": 0, "saved": 0, "pasted": 0}
    keyed = set()
    with tempfile.TemporaryDirectory(prefix="boxproj-web-") as workdir:
        reports, messages = render_batch(renderer, cases, workdir)
        for n, (values, page, _, whole_panel) in enumerate(cases, start=1):
            if page or fresh_needed:
                # A figure case starts from a fresh page, and so does the case after it, so
                # that no option is left over.
                driver.execute_script("localStorage.clear()")
                open_page(driver, url)
                current = field_values(driver, names)
                fields = elements(driver, names + ["Start", "report-ok"])
                fresh_needed = bool(page)
            if page:
                set_figure(driver, page)
                seen["figures"] += 1
                current.update(field_values(driver, VIEW_FIELDS))
            # Fields not in the case hold their defaults, or the view's texts that the view put
            # there.
            wanted = {name: values.get(name, current[name] if "view" in page and
                                       name in VIEW_FIELDS else defaults[name])
                      for name in names}
            typed = {name: wanted[name] for name in names if wanted[name] != current[name]}
            # A Start that changes every field pastes its texts: typing them key by key is the
            # longest part of the test, and the other Starts type into every field (checked
            # below).
            if whole_panel:
                paste_texts(driver, typed)
                seen["pasted"] += 1
            elif typed:
                type_texts(driver, fields, typed)
                keyed.update(typed)
            expect_typed(driver, typed)
            current = wanted
            # Enter on the focused button starts as a click does.
            if n % 2:
                press(driver, fields["Start"])
            else:
                driver.execute_script("arguments[0].focus()", fields["Start"])
                ActionChains(driver, duration=0).send_keys(Keys.ENTER).perform()
            png = os.path.join(workdir, f"{n}.png")
            (is_open, modal, text), drawn, boxes = start_outcome(driver, os.path.exists(png))
            expected = expected_dialog(reports, messages, n)
            if expected is not None and not (is_open and modal and text == expected):
                raise Failure(f"case {n} {values} {page}: the renderer reports {expected!r}, "
                              f"the page's dialog "
                              f"{'holds ' + repr(text) if is_open else 'is closed'}")
            if expected is None and is_open:
                raise Failure(f"case {n} {values} {page}: the page reports {text!r}, the "
                              "renderer drew without a fault")
            if drawn is not None:
                width, height, pixels = drawn
                pixels = comparable(pixels, width, height, boxes)
                theirs = comparable(png_pixels(png), width, height, boxes)
                if pixels != theirs:
                    at = next((i for i in range(min(len(pixels), len(theirs)))
                               if pixels[i] != theirs[i]), None)
                    where = f"first at ({at // 4 % width}, {at // 4 // width})" \
                        if at is not None else f"{len(pixels)} bytes against {len(theirs)}"
                    raise Failure(f"case {n} {values} {page}: the canvas ({width}x{height}) "
                                  f"differs from the renderer's PNG, {where}")
            elif expected is None:
                raise Failure(f"case {n} {values} {page}: the renderer wrote no PNG")
            if page and not is_open:
                check_saves(driver, workdir, n, f"case {n} {values} {page}")
                seen["saved"] += 1
            if is_open:
                # The next Start's typing finds the report closed (expect_typed).
                press(driver, fields["report-ok"])
                seen["reported"] += 1
            else:
                seen["drawn"] += 1
    never_keyed = [name for name in names if name not in keyed]
    if never_keyed:
        raise Failure(f"no Start typed into {', '.join(never_keyed)}: give more Starts")
    print(f"{count} Starts typed into the page ({seen['pasted']} changing every field pasted, "
          f"every field typed into key by key) and compared with boxproj-render: "
          f"{seen['drawn']} drawn, {seen['reported']} reported in the dialog word for word, "
          f"{seen['figures']} with figure options; every canvas pixel the same as the PNG's; "
          f"{seen['saved']} figures saved as PNG (the canvas's pixels), SVG and TikZ (the "
          "renderer's bytes)")


# Keeps the id of the element that has the focus after each Tab: a Tab's key goes up where its
# press took the focus.
FOCUS_AFTER_TABS = """
window.focusAfterTabs = [document.activeElement.id];
document.addEventListener('keyup', event => {
  if (event.key === 'Tab') window.focusAfterTabs.push(document.activeElement.id);
}, true);
"""


def check_tab_order(driver, url, ui):
    open_page(driver, url)
    stops = [t.text for t in ET.parse(ui).getroot().findall("tabstops/tabstop")]
    expected = [s.replace("_Button", "") for s in stops if s != "Exit_Button"]
    driver.execute_script("document.getElementById('Start').focus();" + FOCUS_AFTER_TABS)
    # Every Tab pressed and released in turn, in one chain of input actions.
    tabs = ActionChains(driver, duration=0)
    for _ in expected[1:]:
        tabs.send_keys(Keys.TAB)
    tabs.perform()
    walked = driver.execute_script("return window.focusAfterTabs")
    if walked != expected:
        raise Failure(f"Tab order: {walked} instead of {expected}")
    print(f"Tab walks the {len(expected)} stops of the panel's layout in its order")


def check_dialog(driver, url):
    open_page(driver, url)
    type_text(driver.find_element(By.ID, "EditA1"), "abc")
    expect_typed(driver, {"EditA1": "abc"})
    driver.find_element(By.ID, "Start").click()
    is_open, modal, text = dialog_state(driver)
    if not (is_open and modal):
        raise Failure(f"the report is not a modal dialog (open {is_open}, modal {modal})")
    focused = driver.execute_script("return document.activeElement.id")
    if focused != "report-ok":
        raise Failure(f"the dialog opens with the focus on {focused!r}, not on OK")
    # Modal: the panel behind it takes no click.
    try:
        driver.find_element(By.ID, "EditA2").click()
        raise Failure("a field behind the modal dialog took a click")
    except WebDriverException:
        pass
    driver.switch_to.active_element.send_keys(Keys.ENTER)
    is_open, _, _ = dialog_state(driver)
    focused = driver.execute_script("return document.activeElement.id")
    if is_open or focused != "EditA1":
        raise Failure(f"after OK the dialog is {'open' if is_open else 'closed'} and the focus "
                      f"on {focused!r}, not on the field it names, EditA1")
    if driver.find_element(By.ID, "EditA1").get_attribute("value") != "abc":
        raise Failure("the text typed was lost after the report")
    driver.refresh()
    WebDriverWait(driver, 30).until(
        lambda d: d.execute_script("return document.documentElement.dataset.ready === 'true'"))
    if driver.find_element(By.ID, "EditA1").get_attribute("value") != "abc":
        raise Failure("the text typed was lost when the page was loaded again")
    driver.execute_script("localStorage.clear()")
    print(f"the report {text!r} is a modal dialog; OK closes it and gives the focus to the "
          "field it names; the texts stay, also across a reload")


def field_capacity(renderer):
    """How many characters the renderer takes for a field, as its usage states it."""
    usage = subprocess.run([renderer, "--help"], capture_output=True, text=True,
                           check=True).stdout
    return int(re.search(r"NAME=TEXT .*\(at most (\d+)", usage).group(1))


INSERT_TEXT = """
const field = document.getElementById(arguments[0]);
field.focus();
field.select();
document.execCommand('insertText', false, arguments[1]);
return field.value.length;
"""


def check_field_capacity(driver, url, renderer):
    """The fields hold what the desktop's hold: a paste is cut there, and so is a text kept in
    the browser from before, whose Start then reads what the field holds."""
    capacity = field_capacity(renderer)
    open_page(driver, url)
    lengths = driver.execute_script(
        "return Array.from(document.querySelectorAll('#panel > input')).map(f => f.maxLength)")
    if len(lengths) != 34 or set(lengths) != {capacity}:
        raise Failure(f"the fields hold {sorted(set(lengths))} characters, the renderer's "
                      f"{capacity}")
    held = driver.execute_script(INSERT_TEXT, "EditB1", "5" * (capacity + 10))
    if held != capacity:
        raise Failure(f"a paste of {capacity + 10} characters leaves {held} in the field")
    kept = "x" * (capacity + 5)
    driver.execute_script("localStorage.setItem('boxproj.fieldTexts', JSON.stringify("
                          "{EditA1: arguments[0]}))", kept)
    open_page(driver, url)
    held = driver.execute_script("return document.getElementById('EditA1').value.length")
    if held != capacity:
        raise Failure(f"a kept text of {len(kept)} characters comes back as {held}")
    driver.find_element(By.ID, "Start").click()
    _, _, text = dialog_state(driver)
    report = subprocess.run([renderer, "EditA1=" + kept[:capacity]], capture_output=True,
                            text=True).stderr.strip()
    if text != report:
        raise Failure(f"the cut text is reported {text!r}, by the renderer {report!r}")
    driver.find_element(By.ID, "report-ok").click()
    driver.execute_script("localStorage.clear()")
    print(f"every field holds {capacity} characters, as the renderer takes them; a longer paste "
          "and a longer kept text are cut there")


# The Figure group's choices, by the request's key they give.
FIGURE_CHOICES = {"size": "size", "view": "view", "hidden": "hidden", "line-width": "lineWidth",
                  "grid": "grid"}

CHOOSE = """
const select = document.getElementById(arguments[0]);
const choice = new Option(arguments[1], arguments[1]);
select.add(choice);
choice.selected = true;
select.dispatchEvent(new Event('change', {bubbles: true}));
"""


def check_bad_values(driver, url):
    """Each bad value of the table that one of the Figure group's choices could hold, given to
    the page as a choice of its own: Start shows the renderer's message in the dialog."""
    checked = []
    for line, _, message in bad_values():
        try:  # the members as written, a key given twice too
            members = json.loads(line, object_pairs_hook=list)
        except ValueError:
            continue
        if not (isinstance(members, list) and len(members) == 1 and
                isinstance(members[0], tuple)):
            continue
        key, value = members[0]
        if key not in FIGURE_CHOICES or not isinstance(value, str):
            continue
        open_page(driver, url)
        buttons = elements(driver, ["Start", "report-ok"])
        driver.execute_script(CHOOSE, FIGURE_CHOICES[key], value)
        press(driver, buttons["Start"])
        is_open, modal, text = dialog_state(driver)
        if not (is_open and modal and text == message):
            raise Failure(f"the choice {key} {value!r}: the renderer says {message!r}, the "
                          f"page's dialog {'holds ' + repr(text) if is_open else 'is closed'}")
        press(driver, buttons["report-ok"])
        checked.append(line)
    if not checked:
        raise Failure("no row of the table is a value of the Figure group's choices")
    print(f"{len(checked)} bad values of the table chosen on the page, each reported with the "
          f"renderer's message: {', '.join(checked)}")


def run(driver, url, options, workdir):
    ui_fields = [w for w in ET.parse(options.ui).getroot().iter("widget")
                 if w.get("class") == "QLineEdit"]
    names = [w.get("name") for w in ui_fields]
    defaults = {w.get("name"): w.find("property[@name='text']/string").text or ""
                for w in ui_fields}
    check_tab_order(driver, url, options.ui)
    check_dialog(driver, url)
    check_field_capacity(driver, url, options.renderer)
    check_bad_values(driver, url)
    open_page(driver, url)
    check_starts(driver, url, options.renderer, names, defaults, options.starts, options.seed)


if __name__ == "__main__":
    sys.exit(page_test_main("web_page_test", __doc__, run, arguments=[
        ("--ui", {}),
        ("--starts", {"type": int, "default": 200, "required": False}),
        ("--seed", {"type": int, "default": 7, "required": False})],
        page_files=("index.html", "boxproj.js", "boxproj.wasm")))
