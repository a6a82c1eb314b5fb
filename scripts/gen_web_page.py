#!/usr/bin/env python3
"""Writes the web page's index.html: the template with the Control Panel made from the desktop
panel's layout file (its fields, their names in messages, default texts, capacity, static texts,
places and Tab order), the page's style sheet put inline and the program's icon as the favicon,
a data: URL, so that the page is one HTML file, one script and one WebAssembly module.

    gen_web_page.py --ui control_panel.ui --template index.html.in --style page.css \\
        --icon boxproj.svg --output index.html

The panel keeps the layout's places in its own pixels (scaled by the style sheet), and its
controls come in the layout's Tab order, which is the order the page's Tab key follows. Exit is
left out: a page is closed by the browser.
"""
import argparse
import html
import sys
import urllib.parse
import xml.etree.ElementTree as ET

# How many characters a field holds, by the rule the engine's capacity is read with.
from gen_default_texts import field_capacity

LEFT_OUT = {"Exit_Button"}  # a browser tab has no Exit


def prop(widget, name):
    node = widget.find(f"property[@name='{name}']/string")
    return node.text or "" if node is not None else None


def place(widget):
    rect = widget.find("property[@name='geometry']/rect")
    left, top, width, height = (int(rect.find(k).text) for k in ("x", "y", "width", "height"))
    return f"--x:{left};--y:{top};--w:{width};--h:{height}"


def panel_markup(ui_path):
    root = ET.parse(ui_path).getroot()
    contents = root.find(".//widget[@name='scrollContents']")
    widgets = {w.get("name"): w for w in contents.findall("widget")}
    tab_order = [t.text for t in root.findall("tabstops/tabstop") if t.text not in LEFT_OUT]
    missing = [n for n, w in widgets.items()
               if w.get("class") in ("QLineEdit", "QPushButton") and n not in tab_order
               and n not in LEFT_OUT]
    if missing:
        sys.exit(f"gen_web_page.py: not in the Tab order: {', '.join(missing)}")
    rect = contents.find("property[@name='geometry']/rect")
    size = f"--w:{rect.find('width').text};--h:{rect.find('height').text}"
    lines = []
    # Static texts first: they take no focus, so their place in the markup does not matter.
    for name, widget in widgets.items():
        if widget.get("class") == "QLabel":
            lines.append(f'<span class="static" style="{place(widget)}" aria-hidden="true">'
                         f'{html.escape(prop(widget, "text"))}</span>')
    for name in tab_order:
        widget = widgets[name]
        kind = widget.get("class")
        if kind == "QPushButton":
            # The button's id is what a user of the page calls it: its text.
            label = prop(widget, "text")
            description = prop(widget, "accessibleDescription") or ""
            lines.append(f'<button type="button" id="{html.escape(label)}" '
                         f'style="{place(widget)}" title="{html.escape(description)}" '
                         f'disabled>{html.escape(label)}</button>')
        elif kind == "QLineEdit":
            # The name a message gives the field is its label, read by screen readers and shown
            # as the field's tooltip; the static texts show the rows as the desktop does. The
            # field holds as many UTF-16 code units as the desktop's, which is what maxlength
            # counts.
            label = html.escape(prop(widget, "accessibleName"))
            text = html.escape(prop(widget, "text") or "")
            lines.append(f'<label for="{name}" class="field-name">{label}</label>'
                         f'<input id="{name}" name="{name}" value="{text}" title="{label}" '
                         f'maxlength="{field_capacity(widget)}" style="{place(widget)}" '
                         f'spellcheck="false" autocomplete="off">')
        else:
            sys.exit(f"gen_web_page.py: no markup for {name} ({kind}) in the Tab order")
    title = root.find("widget/property[@name='windowTitle']/string").text
    return title, size, "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    for option in ("--ui", "--template", "--style", "--icon", "--output"):
        parser.add_argument(option, required=True)
    options = parser.parse_args()
    title, size, panel = panel_markup(options.ui)
    with open(options.template, encoding="utf-8") as f:
        page = f.read()
    with open(options.style, encoding="utf-8") as f:
        style = f.read()
    with open(options.icon, encoding="utf-8") as f:
        icon = "data:image/svg+xml," + urllib.parse.quote(f.read(), safe=" =:/\"'<>")
    for mark, text in (("@PANEL_TITLE@", html.escape(title)), ("@PANEL_SIZE@", size),
                       ("@PANEL@", panel), ("@STYLE@", style),
                       ("@ICON@", html.escape(icon))):
        if mark not in page:
            sys.exit(f"gen_web_page.py: {mark} is missing from {options.template}")
        page = page.replace(mark, text)
    with open(options.output, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    main()
