#!/usr/bin/python3
"""The page's Squared paper choice in headless Chromium, held to boxproj-render.

    squared_paper_test.py --page build/web --renderer build/ci/src/render/boxproj-render

The squared view, fitted, on squares of half a unit: the canvas's pixels are those of the
renderer's PNG for --view squared --fit --grid 0.5. Squares the picture cannot show (a quarter
unit in a window 500 units wide): the dialog says the renderer's message under the control's
name. Exits 1 at the first difference.
"""
import os
import subprocess
import sys

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select

sys.path.insert(0, os.path.dirname(__file__))
from web_page_test import (Failure, canvas_pixels, dialog_state, open_page,  # noqa: E402
                           page_test_main, png_pixels, type_text)


def choose(driver, fit, view, grid):
    """Sets the Figure group as a user would; a view may tick Fit, which is then set as asked."""
    Select(driver.find_element(By.ID, "view")).select_by_value(view)
    box = driver.find_element(By.ID, "fit")
    if box.is_selected() != fit:
        box.click()
    Select(driver.find_element(By.ID, "grid")).select_by_value(grid)


def check_drawn(driver, url, renderer, workdir):
    open_page(driver, url)
    choose(driver, True, "squared", "0.5")
    driver.find_element(By.ID, "Start").click()
    is_open, _, text = dialog_state(driver)
    if is_open:
        raise Failure(f"squares of half a unit: the dialog says {text!r}")
    png = os.path.join(workdir, "squared.png")
    subprocess.run([renderer, "--view", "squared", "--fit", "--grid", "0.5", "--png", png],
                   check=True)
    width, height, pixels = canvas_pixels(driver)
    if (width, height) != (350, 354) or pixels != png_pixels(png):
        raise Failure("squares of half a unit: the canvas differs from the renderer's PNG")
    print("the squared view on squares of half a unit: the canvas is the renderer's PNG")


def check_refused(driver, url, renderer):
    open_page(driver, url)
    type_text(driver.find_element(By.ID, "EditX2"), "500")
    choose(driver, False, "", "0.25")
    driver.find_element(By.ID, "Start").click()
    is_open, modal, text = dialog_state(driver)
    said = subprocess.run([renderer, "--grid", "0.25", "EditX2=500"], capture_output=True,
                          text=True)
    prefix = "boxproj-render: --grid: "
    if said.returncode != 2 or not said.stderr.startswith(prefix):
        raise Failure(f"the renderer refuses the grid with status {said.returncode}: "
                      f"{said.stderr!r}")
    wanted = "Squared paper: " + said.stderr.removeprefix(prefix).rstrip("\n")
    if not (is_open and modal and text == wanted):
        shown = "says " + repr(text) if is_open else "is closed"
        raise Failure(f"squares too fine: the dialog {shown}, not {wanted!r}")
    print(f"squares too fine for the picture: the dialog says {text!r}")


def run(driver, url, options, workdir):
    check_drawn(driver, url, options.renderer, workdir)
    check_refused(driver, url, options.renderer)


if __name__ == "__main__":
    sys.exit(page_test_main("squared_paper_test", __doc__, run))
