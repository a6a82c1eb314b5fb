#!/usr/bin/python3
"""Holds the web page's figure link and its stored state to what a user is promised.

    web_link_test.py --page build/web --renderer build/ci/src/render/boxproj-render

In headless Chromium: the figure options are kept when the page is opened again, keys typed just
before a reload too, and a record kept by an earlier page (the texts alone) still opens; Copy
link puts on the clipboard the #v1: link of the request, and that link, opened in a fresh page,
fills the texts and options and draws the pixels that boxproj-render --batch draws from the
link's batch line; where the clipboard is refused the link is offered selected in a text
field; fragments that cannot be read (a table of them) each give their message in the dialog
and keep the stored texts; a state whose link would be longer than 2,000 characters says so
and makes no link. Exits 1 at the first difference.
"""
import json
import os
import subprocess
import sys
import tempfile
import urllib.parse

from selenium.webdriver.common.by import By
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.support.ui import Select, WebDriverWait

sys.path.insert(0, os.path.dirname(__file__))
from web_page_test import (Failure, canvas_pixels, comparable, dialog_state,  # noqa: E402
                           open_page, page_test_main, png_pixels, type_text)
# Fragments a link may carry that the page cannot read, and a word of the message each gets.
BAD_FRAGMENTS = [
    ("#v2:%7B%7D", "does not begin with #v1:"),
    ("#v1:%7B%22EditA1%22%3A%221%22", "not a JSON object"),
    ("#v1:%E0%A4%A", "not correctly URL-encoded"),
    ("#v1:" + urllib.parse.quote('["EditA1"]'), "not a JSON object"),
    ("#v1:" + urllib.parse.quote('{"EditZ9": "1"}'), '"EditZ9" is not a field or option'),
    ("#v1:" + urllib.parse.quote('{"EditA1": 1}'), "EditA1 must be given a text"),
    ("#v1:" + urllib.parse.quote('{"size": "5x"}'), 'size "5x" is not one of'),
    ("#v1:" + urllib.parse.quote('{"color": "blurple"}'), 'color "blurple" is not a colour'),
    ("#v1:" + urllib.parse.quote('{"labels": "yes"}'), "labels must be true or false"),
]

ORIGIN_OF = "return location.origin"
READ_CLIPBOARD = """
const done = arguments[arguments.length - 1];
navigator.clipboard.readText().then(done, (e) => done('refused: ' + e));
"""


def set_clipboard(driver, setting):
    """The page's clipboard "granted" or "denied", as the user's choice in the browser."""
    origin = driver.execute_script(ORIGIN_OF)
    for name in ("clipboard-write", "clipboard-read"):
        driver.execute_cdp_cmd("Browser.setPermission", {
            "permission": {"name": name}, "setting": setting, "origin": origin})


def load(driver, url):
    """The page loaded afresh at url: from another page, since a change of the fragment alone
    keeps the page."""
    driver.get("about:blank")
    open_page(driver, url)


def fresh_page(driver, url):
    """The page loaded at url with nothing stored in the browser."""
    load(driver, url.split("#")[0])
    driver.execute_script("localStorage.clear()")
    load(driver, url)


def line_of(link):
    prefix, _, encoded = link.partition("#v1:")
    if not encoded:
        raise Failure(f"the link {link[:80]!r} does not hold #v1:")
    return json.loads(urllib.parse.unquote(encoded))


def figure_state(driver):
    return driver.execute_script("""
const value = (id) => document.getElementById(id);
return {size: value('size').value, hidden: value('hidden').value, labels: value('labels').checked,
        axes: value('axes').checked, color: value('color').value,
        hiddenColor: value('hiddenColorOwn').checked && value('hiddenColor').value,
        transparent: value('transparent').checked, background: value('background').value,
        lineWidth: value('lineWidth').value,
        EditA1: value('EditA1').value, EditK2: value('EditK2').value};""")


def set_options(driver):
    """Options other than the defaults in every row of the Figure group, and two texts."""
    Select(driver.find_element(By.ID, "size")).select_by_value("525x531")
    Select(driver.find_element(By.ID, "hidden")).select_by_value("dashed")
    Select(driver.find_element(By.ID, "lineWidth")).select_by_value("2")
    for tick in ("labels", "axes", "hiddenColorOwn", "transparent"):
        driver.find_element(By.ID, tick).click()
    driver.execute_script("""
const colour = document.getElementById('color');
colour.value = '#0000ff';
colour.dispatchEvent(new Event('change'));""")
    type_text(driver.find_element(By.ID, "EditA1"), "0.5")
    type_text(driver.find_element(By.ID, "EditK2"), "0.9")


def check_kept_on_reload(driver, url):
    fresh_page(driver, url)
    set_options(driver)
    wanted = figure_state(driver)
    load(driver, url)
    if figure_state(driver) != wanted:
        raise Failure(f"after opening the page again it shows {figure_state(driver)}, "
                      f"not {wanted}")
    # Keys typed just before a reload, when the address may still hold the link of a moment
    # before: the reload keeps them.
    field = driver.find_element(By.ID, "EditK2")
    field.send_keys("12")
    driver.refresh()
    open_page(driver, driver.current_url)
    if figure_state(driver) != dict(wanted, EditK2=wanted["EditK2"] + "12"):
        raise Failure(f"keys typed just before a reload come back as {figure_state(driver)}")
    driver.execute_script(
        "localStorage.setItem('boxproj.fieldTexts', JSON.stringify({EditA1: '7'}))")
    load(driver, url)
    state = figure_state(driver)
    if state["EditA1"] != "7" or state["labels"] or state["size"] != "350x354":
        raise Failure(f"a record of the texts alone opens as {state}")
    print("the figure options and texts are kept across a reload; a record of texts alone opens")


def check_link(driver, url, renderer):
    fresh_page(driver, url)
    set_options(driver)
    set_clipboard(driver, "granted")
    driver.find_element(By.ID, "copyLink").click()
    link = driver.execute_async_script(READ_CLIPBOARD)
    line = line_of(link)
    if link != driver.current_url:
        raise Failure(f"the link copied {link[:80]!r} is not the address shown")
    status = driver.find_element(By.ID, "status").text
    if "copied" not in status:
        raise Failure(f"after Copy link the status says {status!r}")
    wanted = figure_state(driver)

    fresh_page(driver, link)
    if figure_state(driver) != wanted or dialog_state(driver)[0]:
        raise Failure(f"the link opens as {figure_state(driver)}, not {wanted}")
    width, height, pixels = canvas_pixels(driver)
    boxes = driver.execute_script(
        "return lastOutcome.labels.map(l => [l.left, l.top, l.width, l.height])")
    with tempfile.TemporaryDirectory(prefix="boxproj-link-") as workdir:
        batch = os.path.join(workdir, "link.jsonl")
        with open(batch, "w", encoding="utf-8") as f:
            f.write(json.dumps(line) + "\n")
        subprocess.run([renderer, "--batch", batch, "--png",
                        os.path.join(workdir, "{n}.png")], check=True)
        png = os.path.join(workdir, "1.png")
        if (comparable(pixels, width, height, boxes)
                != comparable(png_pixels(png), width, height, boxes)):
            raise Failure("the page opened from the link draws other pixels than "
                          "boxproj-render --batch draws from its line")
    print(f"Copy link gives the address's link; opened afresh it fills the page and draws "
          f"{width}x{height} pixels the same as boxproj-render --batch of its line {line}")

    set_clipboard(driver, "denied")
    driver.find_element(By.ID, "copyLink").click()
    offered = driver.execute_script("""
const field = document.getElementById('linkText');
return [document.getElementById('linkFallback').hidden, field.value,
        document.activeElement === field && field.selectionStart === 0 &&
        field.selectionEnd === field.value.length];""")
    if offered != [False, link, True]:
        raise Failure(f"with the clipboard refused the link field is (hidden, value, "
                      f"selected) {offered[0]}, {offered[1][:60]!r}, {offered[2]}")
    print("with the clipboard refused, the link is shown selected in the Link field")


def check_bad_fragments(driver, url):
    fresh_page(driver, url)
    type_text(driver.find_element(By.ID, "EditA1"), "3")
    for fragment, words in BAD_FRAGMENTS:
        load(driver, url + fragment)
        is_open, _, text = dialog_state(driver)
        kept = driver.find_element(By.ID, "EditA1").get_attribute("value")
        if not is_open or words not in text or kept != "3":
            raise Failure(f"the fragment {fragment!r} gives the dialog {is_open} {text!r} and "
                          f"EditA1 {kept!r}, not the message {words!r} with the texts kept")
        try:
            WebDriverWait(driver, 5).until(
                lambda d: "#" in d.current_url and line_of(d.current_url)["EditA1"] == "3")
        except TimeoutException:
            raise Failure(f"after the fragment {fragment!r} the address is "
                          f"{driver.current_url[:80]!r}, not the kept state's")
    # A link pasted into the address of the page already open fills it too.
    driver.find_element(By.ID, "report-ok").click()
    # Its colours may be named in any form the renderer reads.
    driver.execute_script("location.hash = arguments[0]", "#v1:" + urllib.parse.quote(
        '{"EditA1": "4", "axes": true, "color": "SteelBlue", "background": "#FFFFF0"}'))
    try:
        WebDriverWait(driver, 5).until(lambda d: figure_state(d)["EditA1"] == "4"
                                       and figure_state(d)["axes"]
                                       and figure_state(d)["color"] == "#4682b4"
                                       and figure_state(d)["background"] == "#fffff0")
    except TimeoutException:
        raise Failure(f"a link put into the open page's address leaves {figure_state(driver)}")
    print(f"{len(BAD_FRAGMENTS)} fragments that cannot be read each say why and keep the "
          "stored texts; a link put into the open page's address fills it")


def check_too_long(driver, url):
    fresh_page(driver, url)
    field = driver.find_element(By.ID, "EditA1")
    driver.execute_script("arguments[0].value = '1' + '0'.repeat(1999);"
                          "arguments[0].dispatchEvent(new Event('input'));", field)
    try:
        WebDriverWait(driver, 5).until(lambda d: "#" not in d.current_url)
    except TimeoutException:
        raise Failure(f"a state too long for a link is in the address {driver.current_url[:80]}")
    driver.find_element(By.ID, "copyLink").click()
    is_open, _, text = dialog_state(driver)
    if not is_open or "more than the 2,000" not in text:
        raise Failure(f"Copy link of a state too long for a link gives {is_open} {text!r}")
    print(f"a state too long for a link says so: {text!r}")


def run(driver, url, options, workdir):
    check_kept_on_reload(driver, url)
    check_link(driver, url, options.renderer)
    check_bad_fragments(driver, url)
    check_too_long(driver, url)


if __name__ == "__main__":
    sys.exit(page_test_main("web_link_test", __doc__, run))
