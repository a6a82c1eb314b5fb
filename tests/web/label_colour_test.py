#!/usr/bin/python3
"""The page's label text in headless Chromium takes the colour the renderer gives it.

    label_colour_test.py --page build/web --renderer build/ci/src/render/boxproj-render

With vertex labels, on white and on a mid grey, the page draws its labels in the colour of the
renderer's SVG labels for the same options (the edges' red where it reads at 4.5 : 1, else its
darker shade): the glyphs' fully covered pixels are that colour, and none is the edges' red.
Exits 1 at the first difference.
"""
import os
import re
import subprocess
import sys

from selenium.webdriver.common.by import By

sys.path.insert(0, os.path.dirname(__file__))
from web_page_test import (SET_COLOUR, Failure, canvas_pixels, dialog_state,  # noqa: E402
                           open_page, page_test_main)


def svg_label_colour(renderer, arguments):
    svg = subprocess.run([renderer, "--labels", "--svg", "-"] + arguments, capture_output=True,
                         text=True, check=True).stdout
    found = re.search(r'<g fill="(#[0-9a-f]{6})" font-family=', svg)
    if not found:
        raise Failure(f"the renderer's SVG for {arguments} holds no labels")
    return found.group(1)


def check(driver, url, renderer, background):
    open_page(driver, url)
    labels = driver.find_element(By.ID, "labels")
    if not labels.is_selected():
        labels.click()
    arguments = []
    if background:
        driver.execute_script(SET_COLOUR, "background", background)
        arguments = ["--background", background]
    driver.find_element(By.ID, "Start").click()
    is_open, _, text = dialog_state(driver)
    if is_open:
        raise Failure(f"labels on {background or 'white'}: the dialog says {text!r}")
    wanted = svg_label_colour(renderer, arguments)
    colour, boxes = driver.execute_script(
        "return [lastOutcome.labelColour, "
        "lastOutcome.labels.map(l => [l.left, l.top, l.width, l.height])];")
    if colour != wanted:
        raise Failure(f"labels on {background or 'white'}: the page's colour is {colour}, the "
                      f"renderer's {wanted}")
    width, _, pixels = canvas_pixels(driver)
    rgb = bytes.fromhex(wanted[1:])
    inked = edge = 0
    for left, top, w, h in boxes:
        for y in range(top, top + h):
            for x in range(left, left + w):
                pixel = pixels[4 * (y * width + x):4 * (y * width + x) + 3]
                inked += pixel == rgb
                edge += pixel == b"\xff\x00\x00"
    if inked == 0 or edge:
        raise Failure(f"labels on {background or 'white'}: {inked} glyph pixels in {wanted}, "
                      f"{edge} in the edges' red")
    print(f"labels on {background or 'white'} in {wanted}, as the renderer's: {inked} glyph "
          "pixels of that colour, none of the edges' red")


def run(driver, url, options, workdir):
    for background in ("", "#808080"):
        check(driver, url, options.renderer, background)


if __name__ == "__main__":
    sys.exit(page_test_main("label_colour_test", __doc__, run))
