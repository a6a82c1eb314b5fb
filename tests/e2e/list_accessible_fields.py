"""Prints the names of the text fields of one window of an application, as a screen reader finds
them through AT-SPI: one a line, in the order of the accessible tree. Waits up to 30 s for the
application and its window to appear on the accessibility bus.

usage: list_accessible_fields.py APPLICATION WINDOW
"""
import sys
import time

import pyatspi
from accessible_tree import find_window


def text_fields(node):
    for child in node:
        if child is None:
            continue
        if child.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY):
            yield child
        yield from text_fields(child)


def main():
    application_name, window_name = sys.argv[1:3]
    deadline = time.monotonic() + 30
    window = find_window(application_name, window_name)
    while window is None:
        if time.monotonic() > deadline:
            sys.exit(f"no window '{window_name}' of '{application_name}' on the accessibility bus "
                     "within 30 s")
        time.sleep(0.2)
        window = find_window(application_name, window_name)
    for field in text_fields(window):
        print(field.name)


main()
