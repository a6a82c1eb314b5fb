#!/usr/bin/python3
"""Drives the web page's Section group in headless Chromium and holds it to boxproj-render.

    web_sections_test.py --page build/web --renderer build/ci/src/render/boxproj-render \\
        --check frames|keyboard

frames: for each case of a table (the README's worksheet, a hexagon with a segment and a point
by coordinates, a construction with a parallel step, one that cannot be built step by step, and
requests the engine refuses), fills the Section and Figure groups as a user does, presses Start,
and steps through the construction with Next, Back, the arrows, Home and End on the picture:
every frame's canvas pixels are those of the renderer's PNG of that frame for the same batch
line (the labels' glyphs aside), every caption is the step's line of the renderer's SVG
description, Back and Next are disabled at the ends, and the Save buttons give the renderer's
files of the frame shown, and the construction's link opens it afresh at step 0. A refused
request shows the renderer's message in the dialog. Before them: rows added and removed, every
control named.

keyboard: the page used with keys alone: a text typed into the panel, points and a section
entered, Start pressed, the construction stepped through with the arrow keys and the buttons, a
frame saved, the link copied; the focus kept when Back turns off at step 0.

Prints what it checked; exits 1 at the first difference.
"""
import functools
import json
import os
import re
import subprocess
import sys
import urllib.parse
import xml.etree.ElementTree as ET

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

sys.path.insert(0, os.path.dirname(__file__))
# How the page is served, opened, driven and compared with the renderer.
from web_page_test import (Failure, canvas_pixels, comparable, dialog_state,  # noqa: E402
                           download_into, downloaded, page_test_main, png_pixels, read_bytes,
                           run_with_pixels, saved_file, set_figure, type_text, unpacked_pixels)
# How a page is opened afresh, its links read and its clipboard allowed.
from web_link_test import READ_CLIPBOARD, fresh_page, line_of, load, set_clipboard  # noqa: E402

FIGURE_DEFAULTS = {"size": "350x354", "hidden": "solid", "lineWidth": "1"}

# name, the Figure group's settings beyond its defaults, the Section group's; the renderer's
# options are made from both.
CASES = [
    ("worksheet", {"view": "isometric", "fit": True, "labels": True, "hidden": "dashed",
                   "color": "#000000"},
     {"points": ["M=AB:1/2", "N=BC:1/3", "P=CC':2/3"], "section": "M,N,P", "fill": "#add8e6",
      "steps": True}),
    ("hexagon", {"hidden": "dashed"},
     {"points": ["M=AB:1/2", "N=BC:1/2", "P=CC':1/2", "S=5,0,2.5"], "segments": ["A,C'"],
      "section": "M,N,P", "steps": True}),
    ("parallel", {"fit": True, "size": "525x531"},
     {"points": ["M=AA':1/2", "N=BB':1/2", "P=CC':1/3"], "section": "M,N,P", "fill": "#ffcc00",
      "steps": True}),
    # The points in no face's plane two by two: the section drawn whole, with a note.
    ("no steps", {},
     {"points": ["M=AA':1/3", "N=BC:1/2", "P=D'C':1/2"], "section": "M,N,P", "steps": True}),
    ("on one line", {}, {"points": ["M=AB:1/2", "N=AB:1/4", "P=AB:3/4"], "section": "M,N,P"}),
    ("malformed point", {}, {"points": ["M=AB"], "section": "M,A,B"}),
    ("steps alone", {}, {"steps": True}),
]


def render_options(figure, section):
    """The renderer's options for the page's settings."""
    options = []
    for key, value in figure.items():
        option = {"lineWidth": "line-width"}.get(key, key)
        options += [f"--{option}"] if value is True else [f"--{option}", value]
    for point in section.get("points", []):
        options += ["--point", point]
    for segment in section.get("segments", []):
        options += ["--segment", segment]
    if "section" in section:
        options += ["--section", section["section"]]
    if "fill" in section:
        options += ["--section-fill", section["fill"]]
    if section.get("steps"):
        options.append("--steps")
    return options


def render_cases(renderer, workdir):
    """Every case as its own run of the renderer, every frame's PNG, SVG and TikZ as
    workdir/N-STEP.*; per case the frames written and the messages said."""
    outcomes = []
    for n, (_, figure, section) in enumerate(CASES):
        outputs = [word for extension in ("png", "svg", "tikz") for word in
                   (f"--{extension}", os.path.join(workdir, f"{n}-{{step}}.{extension}"))]
        p = subprocess.run([renderer] + render_options(figure, section) + outputs,
                           capture_output=True, text=True, env=dict(os.environ, LC_ALL="C.UTF-8"))
        frames = 0
        while os.path.exists(os.path.join(workdir, f"{n}-{frames}.png")):
            frames += 1
        messages = [line.removeprefix("boxproj-render: ") for line in p.stderr.splitlines()]
        outcomes.append((frames, messages))
    return outcomes


@functools.lru_cache(maxsize=None)
def renderer_pixels(png):
    """The pixels of a PNG of the renderer's, decoded once however often a frame is shown."""
    return png_pixels(png)


def step_captions(workdir, n, frames):
    """The caption of each step 1 … frames − 1, as the renderer's SVG describes its frame."""
    captions = []
    for k in range(1, frames):
        root = ET.parse(os.path.join(workdir, f"{n}-{k}.svg")).getroot()
        desc = root.find("{http://www.w3.org/2000/svg}desc").text
        said = re.search(rf"Step {k}: (.*)$", desc)
        if not said:
            raise Failure(f"the renderer's frame {k} describes no step: {desc!r}")
        captions.append(said.group(1))
    return captions


def fill_section(driver, section):
    """The Section group filled as a user fills it: a row added per point and segment and typed
    into, the section's points typed, the boxes ticked."""
    for point in section.get("points", []):
        driver.find_element(By.ID, "addPoint").click()
        row = driver.find_elements(By.CSS_SELECTOR, "#pointRows > .row")[-1]
        field = lambda role: row.find_element(By.CSS_SELECTOR, f"[data-role={role}]")  # noqa
        name, place = point.split("=", 1)
        type_text(field("name"), name)
        if ":" in place:
            line, ratio = place.rsplit(":", 1)
            type_text(field("line"), line)
            type_text(field("ratio"), ratio)
        elif "," in place:
            Select(field("place")).select_by_value("coordinates")
            type_text(field("coordinates"), place)
        else:
            type_text(field("line"), place)
    for segment in section.get("segments", []):
        driver.find_element(By.ID, "addSegment").click()
        row = driver.find_elements(By.CSS_SELECTOR, "#segmentRows > .row")[-1]
        ends = segment.split(",")
        type_text(row.find_element(By.CSS_SELECTOR, "[data-role=from]"), ends[0])
        type_text(row.find_element(By.CSS_SELECTOR, "[data-role=to]"), ends[1])
    for field, name in zip(("sectionP", "sectionQ", "sectionR"),
                           section.get("section", ",,").split(",")):
        type_text(driver.find_element(By.ID, field), name)
    if "fill" in section:
        driver.find_element(By.ID, "sectionFillOn").click()
        driver.execute_script("const c = document.getElementById('sectionFill'); "
                              "c.value = arguments[0]; "
                              "c.dispatchEvent(new Event('change', {bubbles: true}));",
                              section["fill"])
    if section.get("steps"):
        driver.find_element(By.ID, "sectionSteps").click()


SHOWN = """
const back = document.getElementById('stepBack'), next = document.getElementById('stepNext');
return [document.getElementById('stepper').hidden, back.disabled, next.disabled,
        document.getElementById('stepCaption').textContent, lastOutcome.frame,
        lastOutcome.labels.map(l => [l.left, l.top, l.width, l.height]),
        document.getElementById('notes').textContent];
"""

# The same with the canvas's pixels, read at once.
SHOWN_WITH_PIXELS = SHOWN.replace("];\n", ", canvasPixels()];\n")


def expect_frame(driver, workdir, n, k, last, captions, label):
    """The page shows frame k of case n: the stepper's state, the caption, the renderer's
    pixels."""
    hidden, back, next_, caption, frame, boxes, _, packed = \
        run_with_pixels(driver, SHOWN_WITH_PIXELS)
    said = captions[k - 1] if k else "the given points, before the construction."
    wanted = f"Step {k} of {last}: {said}"
    if hidden or frame != k or caption != wanted or back != (k == 0) or next_ != (k == last):
        raise Failure(f"{label}, step {k}: the page shows frame {frame} captioned {caption!r} "
                      f"(Back {'off' if back else 'on'}, Next {'off' if next_ else 'on'}"
                      f"{', hidden' if hidden else ''}), not {wanted!r}")
    width, height, pixels = unpacked_pixels(packed)
    png = os.path.join(workdir, f"{n}-{k}.png")
    if comparable(pixels, width, height, boxes) != comparable(renderer_pixels(png), width,
                                                              height, boxes):
        raise Failure(f"{label}, step {k}: the canvas differs from the renderer's {png}")


def expect_saves(driver, workdir, n, k, label):
    """Save PNG holds the canvas's pixels, Save SVG and Save TikZ the renderer's files of the
    frame shown."""
    folder = os.path.join(workdir, f"saved-{n}-{k}")
    os.makedirs(folder)
    download_into(driver, folder)
    saved = png_pixels(saved_file(driver, "savePng", f"box-step{k}.png", folder))
    if saved != canvas_pixels(driver)[2]:
        raise Failure(f"{label}, step {k}: Save PNG holds other pixels than the canvas's")
    for button, extension in (("saveSvg", "svg"), ("saveTikz", "tikz")):
        ours = read_bytes(saved_file(driver, button, f"box-step{k}.{extension}", folder))
        if ours != read_bytes(os.path.join(workdir, f"{n}-{k}.{extension}")):
            raise Failure(f"{label}, step {k}: Save {extension} differs from the renderer's "
                          f"{n}-{k}.{extension}")


def expected_message(messages):
    """The page's dialog for a request the renderer refuses: its message without the option's
    dashes, an option that cannot apply named as the page's control."""
    message = re.sub(r"^line \d+: ", "", messages[0]).removesuffix(
        " (boxproj-render --help lists the options)")
    for option, control in (("--section: ", "Section: "), ("--point: ", "Point: ")):
        if message.startswith(option):
            return control + message.removeprefix(option)
    return message


def check_link(driver, url, workdir, n, label):
    """The construction shown shared by its link: opened afresh, the link fills the Section
    group and opens at step 0 with the renderer's pixels, and the browser keeps the group for
    the page opened again; a link whose points are no array says so."""
    link = driver.current_url
    sent = driver.execute_script("return lastRequest")
    if line_of(link) != json.loads(sent):
        raise Failure(f"{label}: the address holds {link[:80]!r}, not the link of {sent}")
    fresh_page(driver, link)
    again, frame, caption = driver.execute_script(
        "return [request(), lastOutcome.frame, document.getElementById('stepCaption').textContent]")
    if json.loads(again) != json.loads(sent) or frame != 0 or not caption.startswith("Step 0 "):
        raise Failure(f"{label}: its link opens at frame {frame} ({caption!r}) sending {again}")
    width, height, pixels = canvas_pixels(driver)
    boxes = driver.execute_script(
        "return lastOutcome.labels.map(l => [l.left, l.top, l.width, l.height])")
    png = renderer_pixels(os.path.join(workdir, f"{n}-0.png"))
    if comparable(pixels, width, height, boxes) != comparable(png, width, height, boxes):
        raise Failure(f"{label}: its link draws other pixels than the renderer's step 0")
    load(driver, url)
    kept = driver.execute_script("return request()")
    if json.loads(kept) != json.loads(sent):
        raise Failure(f"{label}: opened again, the page keeps {kept}, not {sent}")
    load(driver, url + "#v1:" + urllib.parse.quote('{"point": "M=AB:1/2"}'))
    is_open, _, text = dialog_state(driver)
    if not is_open or "point must be an array of texts" not in text:
        raise Failure(f"a link whose point is no array gives the dialog {is_open} {text!r}")
    print(f"{label}: its link opens it afresh at step 0 with the renderer's pixels, and the page "
          "opened again keeps it; a link whose point is no array says so")


# The controls a user can reach: those of a point placed on a line, not at x, y, z.
NAMES = """
return Array.from(document.querySelectorAll(
  '#sections input, #sections select, #sections button, #stepper button'))
  .filter(control => !control.hidden);
"""


def check_rows(driver, url):
    """Rows added and removed: every control of the group and the stepper has a name of its own,
    the rows' names say their number after a removal, and the focus goes to the row that takes
    the removed one's place."""
    fresh_page(driver, url)
    for _ in range(3):
        driver.find_element(By.ID, "addPoint").click()
    driver.find_element(By.ID, "addSegment").click()
    driver.find_element(By.CSS_SELECTOR, "#pointRows > .row [data-role=remove]").click()
    focused = driver.execute_script("return document.activeElement.getAttribute('aria-label')")
    names = [control.accessible_name for control in driver.execute_script(NAMES)]
    points = [name for name in names if name.startswith("Point ")]
    wanted = [f"Point {row} {what}" for row in (1, 2) for what in
              ("name", "placed", "on the line through", "at T")]
    if focused != "Point 1 name" or points != wanted or "" in names or \
            len(set(names)) != len(names):
        raise Failure(f"after a row of three is removed the focus is on {focused!r} and the "
                      f"controls are named {names}")
    print(f"{len(names)} controls of the Section group and the stepper each named; a removed "
          "row's place taken, the rows renumbered")


def check_frames(driver, url, renderer, workdir):
    outcomes = render_cases(renderer, workdir)
    check_rows(driver, url)
    picture = None
    for n, (label, figure, section) in enumerate(CASES):
        frames, messages = outcomes[n]
        fresh_page(driver, url)
        set_figure(driver, dict(FIGURE_DEFAULTS, **figure))
        fill_section(driver, section)
        driver.find_element(By.ID, "Start").click()
        is_open, _, text = dialog_state(driver)
        if frames == 0:
            wanted = expected_message(messages)
            if not is_open or text != wanted:
                raise Failure(f"{label}: the renderer says {wanted!r}, the page's dialog "
                              f"{'holds ' + repr(text) if is_open else 'is closed'}")
            driver.find_element(By.ID, "report-ok").click()
            print(f"{label}: the dialog says {text!r}, as the renderer does")
            continue
        if is_open:
            raise Failure(f"{label}: the page reports {text!r}, the renderer drew")
        if frames == 1:
            hidden, *_, notes = driver.execute_script(SHOWN)
            width, height, pixels = canvas_pixels(driver)
            boxes = driver.execute_script(
                "return lastOutcome.labels.map(l => [l.left, l.top, l.width, l.height])")
            same = comparable(pixels, width, height, boxes) == comparable(
                png_pixels(os.path.join(workdir, f"{n}-0.png")), width, height, boxes)
            if not hidden or not same or any(m not in notes for m in messages):
                raise Failure(f"{label}: one frame shown with the stepper "
                              f"{'hidden' if hidden else 'shown'}, the notes {notes!r} "
                              f"(the renderer's {messages}), the pixels "
                              f"{'the same' if same else 'not the same'} as the renderer's")
            print(f"{label}: one frame, the renderer's pixels and note, no stepper")
            continue
        last = frames - 1
        captions = step_captions(workdir, n, frames)
        if picture is None:
            picture = driver.execute_script(
                "const c = document.getElementById('stepCaption'); return [c.getAttribute('role'),"
                " document.getElementById('picture').tabIndex]")
            if picture != ["status", 0]:
                raise Failure(f"the caption's role and the picture's tabindex are {picture}, "
                              "not a status region and 0")
        # Nothing before step 0; forward with Next and → on the picture in turn, nothing after
        # the last step; Home and End; back with ← and Back, and the frame reached saved.
        canvas = driver.find_element(By.ID, "picture")
        canvas.send_keys(Keys.ARROW_LEFT)
        expect_frame(driver, workdir, n, 0, last, captions, label)
        for k in range(1, frames):
            if k % 2:
                driver.find_element(By.ID, "stepNext").click()
            else:
                canvas.send_keys(Keys.ARROW_RIGHT)
            expect_frame(driver, workdir, n, k, last, captions, label)
        canvas.send_keys(Keys.ARROW_RIGHT)
        expect_frame(driver, workdir, n, last, last, captions, label)
        canvas.send_keys(Keys.HOME)
        expect_frame(driver, workdir, n, 0, last, captions, label)
        canvas.send_keys(Keys.END)
        expect_frame(driver, workdir, n, last, last, captions, label)
        canvas.send_keys(Keys.ARROW_LEFT)
        expect_frame(driver, workdir, n, last - 1, last, captions, label)
        driver.find_element(By.ID, "stepBack").click()
        expect_frame(driver, workdir, n, last - 2, last, captions, label)
        expect_saves(driver, workdir, n, last - 2, label)
        if n == 0:
            check_link(driver, url, workdir, n, label)
        print(f"{label}: {frames} frames stepped through with Next, Back, the arrows, Home and "
              f"End, each the renderer's pixels and caption; step {last - 2} saved as the "
              "renderer's files")


def active(driver):
    return driver.execute_script(
        "const e = document.activeElement; return e.id || e.dataset.role || e.tagName")


def press(driver, *keys):
    ActionChains(driver).send_keys(*keys).perform()


def tab_to(driver, wanted, limit=120):
    """Tab until the focus is on the element wanted (an id, or a row's role), as a user tabs
    along; fails when it never comes."""
    for _ in range(limit):
        if active(driver) == wanted:
            return
        press(driver, Keys.TAB)
    raise Failure(f"Tab never reached {wanted!r}")


def check_keyboard(driver, url, renderer, workdir):
    """Type, Start, step, save and copy the link, with keys alone."""
    fresh_page(driver, url)
    set_clipboard(driver, "granted")
    driver.execute_script("document.activeElement.blur()")
    tab_to(driver, "EditX1")
    press(driver, "-4")  # tabbing into a field selects its text, which typing replaces
    for point in (("M", "AB", "1/2"), ("N", "BC", "1/3"), ("P", "CC'", "2/3")):
        tab_to(driver, "addPoint")
        press(driver, Keys.ENTER)  # the new row's name has the focus
        press(driver, point[0], Keys.TAB, Keys.TAB, point[1], Keys.TAB, point[2])
    tab_to(driver, "sectionP")
    press(driver, "M", Keys.TAB, "N", Keys.TAB, "P")
    tab_to(driver, "sectionSteps")
    press(driver, Keys.SPACE)
    tab_to(driver, "Start")
    press(driver, Keys.ENTER)
    tab_to(driver, "picture")
    press(driver, Keys.ARROW_RIGHT, Keys.ARROW_RIGHT, Keys.ARROW_RIGHT, Keys.ARROW_LEFT)
    tab_to(driver, "stepNext")
    press(driver, Keys.ENTER, Keys.ENTER)
    frame, caption = driver.execute_script(
        "return [lastOutcome.frame, document.getElementById('stepCaption').textContent]")
    if frame != 4 or not caption.startswith("Step 4 of "):
        raise Failure(f"after → → → ← and Next twice the page shows frame {frame}, "
                      f"captioned {caption!r}, not step 4")
    folder = os.path.join(workdir, "keyboard")
    os.makedirs(folder)
    download_into(driver, folder)
    tab_to(driver, "saveSvg")
    press(driver, Keys.ENTER)
    ours = read_bytes(downloaded(folder, "box-step4.svg", "Enter on Save SVG"))
    theirs = os.path.join(workdir, "keyboard-{step}.svg")
    subprocess.run([renderer, "EditX1=-4", "--point", "M=AB:1/2", "--point", "N=BC:1/3",
                    "--point", "P=CC':2/3", "--section", "M,N,P", "--steps", "--svg", theirs],
                   check=True)
    if ours != read_bytes(theirs.replace("{step}", "4")):
        raise Failure("the SVG saved with the keyboard differs from the renderer's step 4")
    tab_to(driver, "copyLink")
    press(driver, Keys.ENTER)
    copied = driver.execute_async_script(READ_CLIPBOARD)
    sent = driver.execute_script("return lastRequest")
    if line_of(copied) != json.loads(sent):
        raise Failure(f"Enter on Copy link copied {copied[:80]!r}, not the link of {sent}")
    # Back down to step 0, where Back turns off and hands the focus to Next, which goes on.
    tab_to(driver, "stepBack")
    press(driver, Keys.ENTER, Keys.ENTER, Keys.ENTER, Keys.ENTER)
    focused = active(driver)
    press(driver, Keys.ENTER)
    frame = driver.execute_script("return lastOutcome.frame")
    if focused != "stepNext" or frame != 1:
        raise Failure(f"at step 0 the focus is on {focused!r}, and Enter shows frame {frame}, "
                      "not Next and frame 1")
    print(f"with keys alone: a text typed, three points and a section entered, Start, the "
          f"construction stepped to {caption!r}, its SVG saved as the renderer's, its link copied; "
          "Back at step 0 gives the focus to Next")


def run(driver, url, options, workdir):
    check = check_frames if options.check == "frames" else check_keyboard
    check(driver, url, options.renderer, workdir)


if __name__ == "__main__":
    sys.exit(page_test_main("web_sections_test", __doc__, run,
                            arguments=[("--check", {"choices": ("frames", "keyboard")})],
                            page_files=("index.html", "boxproj.js", "boxproj.wasm")))
