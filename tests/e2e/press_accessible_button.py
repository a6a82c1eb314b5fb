"""Presses a push button of one window of an application through AT-SPI, as a screen reader or a
switch device does: by the button's own action, with no pointer or keyboard. Waits up to 30 s
for the application, its window and the button to appear on the accessibility bus.

usage: press_accessible_button.py APPLICATION WINDOW BUTTON
"""
import sys
import time

import pyatspi
from accessible_tree import find_window


def find_button(node, name):
    for child in node:
        if child is None:
            continue
        if child.getRole() == pyatspi.ROLE_PUSH_BUTTON and child.name == name:
            return child
        found = find_button(child, name)
        if found is not None:
            return found
    return None


def main():
    application_name, window_name, button_name = sys.argv[1:4]
    deadline = time.monotonic() + 30
    while True:
        window = find_window(application_name, window_name)
        button = find_button(window, button_name) if window is not None else None
        if button is not None:
            break
        if time.monotonic() > deadline:
            sys.exit(f"no button '{button_name}' in window '{window_name}' of "
                     f"'{application_name}' on the accessibility bus within 30 s")
        time.sleep(0.2)
    actions = button.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    for wanted in ("Press", "press", "click"):
        if wanted in names:
            if not actions.doAction(names.index(wanted)):
                sys.exit(f"the button '{button_name}' refused its action '{wanted}'")
            return
    sys.exit(f"the button '{button_name}' offers no press action, only {names}")


main()
