#!/usr/bin/python3
"""The page's automated accessibility audit: axe-core (tests/web/package.json, installed into
tests/web/node_modules by scripts/setup.sh) run in headless Chromium on the page in the states a
user meets: after a Start, with the dialog of a fault open, and a construction's step shown with
the Section group's rows.

    web_audit_test.py --page build/web

Prints the rules checked; exits 1 with every violation, its rule, help and elements, when there
is any.
"""
import os
import sys

from selenium.webdriver.common.by import By

HERE = os.path.dirname(os.path.abspath(__file__))
from web_page_test import Failure, dialog_state, open_page, page_test_main, type_text  # noqa: E402
from web_sections_test import fill_section  # noqa: E402

AXE = os.path.join(HERE, "node_modules", "axe-core", "axe.min.js")
# A construction with a segment, so that the Section group shows each kind of row.
CONSTRUCTION = {"points": ["P=AA':1/2", "Q=BC:1/2", "R=0,3,4"], "segments": ["P,R"],
                "section": "P,Q,R", "steps": True}

RUN_AXE = """
const done = arguments[arguments.length - 1];
axe.run(document, {resultTypes: ['violations']}).then(
  (r) => done([r.violations.map((v) => [v.id, v.impact, v.help,
                                        v.nodes.map((n) => n.target.join(' '))]),
               r.passes.length + r.violations.length + r.incomplete.length]),
  (error) => done([null, String(error)]));
"""


def audit(driver, axe, state):
    driver.execute_script(axe)
    violations, rules = driver.execute_async_script(RUN_AXE)
    if violations is None:
        raise Failure(f"{state}: axe-core did not run: {rules}")
    if violations:
        listed = "; ".join(f"{rule} ({impact}): {help_text} at {', '.join(nodes)}"
                           for rule, impact, help_text, nodes in violations)
        raise Failure(f"{state}: {len(violations)} violations: {listed}")
    print(f"{state}: axe-core finds no violation ({rules} rules applied)")


def run(driver, url, options, workdir):
    if not os.path.isfile(AXE):
        raise Failure(f"{AXE} is missing; scripts/setup.sh installs it")
    with open(AXE, encoding="utf-8") as f:
        axe = f.read()
    driver.set_script_timeout(60)
    open_page(driver, url)
    driver.find_element(By.ID, "Start").click()
    audit(driver, axe, "after a Start")
    type_text(driver.find_element(By.ID, "EditA1"), "abc")
    driver.find_element(By.ID, "Start").click()
    if not dialog_state(driver)[0]:
        raise Failure("a Start of a bad text opens no dialog")
    audit(driver, axe, "with a fault's dialog open")
    driver.find_element(By.ID, "report-ok").click()
    # A fresh page: the bad text typed above is kept in the browser.
    driver.execute_script("localStorage.clear()")
    open_page(driver, url)
    fill_section(driver, CONSTRUCTION)
    driver.find_element(By.ID, "Start").click()
    is_open, _, text = dialog_state(driver)
    if is_open:
        raise Failure(f"the construction is reported: {text!r}")
    driver.find_element(By.ID, "stepNext").click()
    if not driver.find_element(By.ID, "stepCaption").text.startswith("Step 1 of"):
        raise Failure("Next shows no step 1 of the construction")
    audit(driver, axe, "a construction's step 1 shown")


if __name__ == "__main__":
    sys.exit(page_test_main("web_audit_test", __doc__, run, renderer=False))
