#!/usr/bin/python3
"""The page printed at true size, measured on paper: Chromium prints the page to PDF as its Print
does, poppler renders the PDF at a known density, and the edges of the default box (a cube of
5 units, whose front face is a square of 5 units seen face on) are measured there.

    web_print_test.py --page build/web --renderer build/ci/src/render/boxproj-render

For each true size of the table: the page draws with that True size, its Print button prints,
and in the PDF, one page, the distances between the centres of the box's parallel edges measure
5 units at that size within 0.5 mm, across and up; its one image is boxproj-render's PNG of
that true size, every pixel; the caption under the figure states the scale, and the panel is not
printed. A True size the renderer refuses is reported in the page's dialog with the renderer's
message (its option named as the page names it). A construction with its steps prints as a
worksheet pair, two pages: the exercise (step 0) and the solution (the last step), each image the
renderer's frame (the label glyphs aside) with its step's caption. Prints what it measured;
exits 1 at the first difference.
"""
import base64
import json
import os
import subprocess
import sys

from selenium.webdriver.common.by import By

HERE = os.path.dirname(os.path.abspath(__file__))
from web_page_test import (Failure, comparable, dialog_state, open_page,  # noqa: E402
                           page_test_main, png_pixels, type_text)
# The Section group filled as a user fills it.
from web_sections_test import fill_section  # noqa: E402

# True size, and 5 units at it in millimetres.
TRUE_SIZES = [("1cm", 50.0), ("0.5in", 5 * 12.7), ("7mm", 35.0)]
# True sizes the renderer refuses: one it cannot read, and one too large for any picture.
BAD_TRUE_SIZES = ["1furlong", "1000cm"]
# A construction printed as a worksheet pair, at a true size.
WORKSHEET_UNIT = "1cm"
WORKSHEET = {"points": ["P=AA':1/2", "Q=BC:1/2", "R=DD':1/3"], "section": "P,Q,R", "steps": True}
# poppler's rendering: 10 pixels a millimetre.
DOTS_PER_INCH = 254
PIXELS_PER_MM = DOTS_PER_INCH / 25.4
TOLERANCE_MM = 0.5
A4_INCHES = (210 / 25.4, 297 / 25.4)


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = data.split(maxsplit=4)
    if fields[0] != b"P6" or fields[3] != b"255":
        raise Failure(f"pdftoppm wrote no 8-bit PPM: {fields[:4]}")
    width, height = int(fields[1]), int(fields[2])
    return width, height, fields[4][:3 * width * height]


def redness(pixels, width, x, y):
    """How red a pixel is, 0 (white or grey) to 255 (the edges' red)."""
    r, g, b = pixels[3 * (y * width + x):3 * (y * width + x) + 3]
    return max(0, r - max(g, b))


def runs(values):
    """The weighted centres of the runs of red along a line of pixels."""
    centres, run = [], []
    for i, value in enumerate(values + [0]):
        if value > 40:
            run.append((i, value))
        elif run:
            weight = sum(v for _, v in run)
            centres.append(sum(i * v for i, v in run) / weight)
            run = []
    return centres


def edge_spacings(width, height, pixels):
    """The box's front square measured: across, on the row halfway up the red, the four upright
    edges at -2, 0, 3 and 5 units (the receding axis moves the front face by (-2, -2)); up, on
    the column halfway across, the four level edges. The first and third, and the second and
    fourth, are 5 units apart: those four distances, in millimetres."""
    red = [(x, y) for y in range(0, height, 2) for x in range(0, width, 2)
           if redness(pixels, width, x, y) > 40]
    if not red:
        raise Failure("the PDF shows no red edges")
    middle_x = (min(x for x, _ in red) + max(x for x, _ in red)) // 2
    middle_y = (min(y for _, y in red) + max(y for _, y in red)) // 2
    across = runs([redness(pixels, width, x, middle_y) for x in range(width)])
    up = runs([redness(pixels, width, middle_x, y) for y in range(height)])
    if len(across) != 4 or len(up) != 4:
        raise Failure(f"halfway across and up the PDF shows {len(across)} and {len(up)} edges, "
                      "not the 4 of the box")
    return [(line[i + 2] - line[i]) / PIXELS_PER_MM for line in (across, up) for i in (0, 1)]


def pdf_text(path):
    return subprocess.run(["pdftotext", path, "-"], capture_output=True, text=True,
                          check=True).stdout


def pdf_pages(path):
    info = subprocess.run(["pdfinfo", path], capture_output=True, text=True, check=True).stdout
    return int(next(line.split()[1] for line in info.splitlines() if line.startswith("Pages:")))


def print_to_pdf(driver, pdf):
    """The page printed by Chromium onto A4, as its print dialog prints it, into the file pdf;
    returns its number of pages."""
    result = driver.execute_cdp_cmd("Page.printToPDF", {
        "paperWidth": A4_INCHES[0], "paperHeight": A4_INCHES[1], "printBackground": False})
    with open(pdf, "wb") as f:
        f.write(base64.b64decode(result["data"]))
    return pdf_pages(pdf)


def check_printed_picture(pdf, renderer, unit, workdir):
    """The PDF's one image is the picture: boxproj-render's PNG of the same true size, every
    pixel, as Chromium embeds the canvas."""
    prefix = os.path.join(workdir, f"{unit}-image")
    subprocess.run(["pdfimages", "-png", pdf, prefix], check=True)
    images = sorted(name for name in os.listdir(workdir) if name.startswith(f"{unit}-image"))
    png = os.path.join(workdir, f"{unit}-renderer.png")
    subprocess.run([renderer, "--unit", unit, "--png", png], check=True)
    if len(images) != 1 or png_pixels(os.path.join(workdir, images[0])) != png_pixels(png):
        raise Failure(f"True size {unit}: the PDF's images {images} are not the renderer's "
                      "picture")


def check_true_size(driver, url, renderer, unit, expected_mm, workdir):
    open_page(driver, url)
    type_text(driver.find_element(By.ID, "unit"), unit)
    driver.find_element(By.ID, "Start").click()
    is_open, _, text = dialog_state(driver)
    if is_open:
        raise Failure(f"True size {unit}: the page reports {text!r}")
    # Print opens the browser's print dialog, which headless Chromium does not show: the button
    # is held to calling it, and the PDF printed as that dialog prints.
    printed = driver.execute_script("""
let called = false;
window.print = () => { called = true; };
document.getElementById('print').click();
return called;""")
    if not printed:
        raise Failure(f"True size {unit}: the Print button does not print")
    pdf = os.path.join(workdir, f"{unit}.pdf")
    pages = print_to_pdf(driver, pdf)
    if pages != 1:
        raise Failure(f"True size {unit}: the figure prints on {pages} pages, not 1")
    prefix = os.path.join(workdir, unit)
    subprocess.run(["pdftoppm", "-r", str(DOTS_PER_INCH), "-singlefile", pdf, prefix],
                   check=True)
    spacings = edge_spacings(*read_ppm(prefix + ".ppm"))
    worst = max(abs(s - expected_mm) for s in spacings)
    if worst > TOLERANCE_MM:
        raise Failure(f"True size {unit}: 5 units measure {[round(s, 2) for s in spacings]} mm "
                      f"on paper, not {expected_mm} mm within {TOLERANCE_MM} mm")
    check_printed_picture(pdf, renderer, unit, workdir)
    text = pdf_text(pdf)
    caption = f"True size: one unit measures {unit}."
    if caption not in text or "Start" in text:
        raise Failure(f"True size {unit}: the printed text is {text!r}, not the caption "
                      f"{caption!r} without the panel")
    print(f"True size {unit}: 5 units measure {', '.join(f'{s:.2f}' for s in spacings)} mm on "
          f"paper (wanted {expected_mm} within {TOLERANCE_MM}), one page, its picture the "
          "renderer's PNG, captioned")


def renderer_message(renderer, unit):
    """The renderer's report on the batch line of that true size, as the page words it."""
    run = subprocess.run([renderer, "--batch", "-"], input=json.dumps({"unit": unit}) + "\n",
                         capture_output=True, text=True)
    message = run.stderr.strip().split("line 1: ", 1)[-1]
    return message.replace("--unit: ", "True size: ", 1)


def check_bad_true_sizes(driver, url, renderer):
    for unit in BAD_TRUE_SIZES:
        open_page(driver, url)
        type_text(driver.find_element(By.ID, "unit"), unit)
        driver.find_element(By.ID, "Start").click()
        is_open, modal, text = dialog_state(driver)
        expected = renderer_message(renderer, unit)
        if not (is_open and modal and text == expected):
            raise Failure(f"True size {unit}: the renderer says {expected!r}, the page's dialog "
                          f"{'holds ' + repr(text) if is_open else 'is closed'}")
        print(f"True size {unit}: reported as the renderer does, {text!r}")


def render_frames(renderer, line, workdir):
    """The renderer's frames of the batch line, one PNG each, in the order of their steps."""
    subprocess.run([renderer, "--batch", "-", "--png",
                    os.path.join(workdir, "frame{n}_{step}.png")],
                   input=json.dumps(line) + "\n", text=True, check=True)
    frames = sorted((name for name in os.listdir(workdir) if name.startswith("frame1_")),
                    key=lambda name: int(name[len("frame1_"):-len(".png")]))
    return [os.path.join(workdir, name) for name in frames]


def check_worksheet(driver, url, renderer, workdir):
    """A construction prints as two pages: the exercise, step 0, and the solution, the last
    step, each the renderer's frame (the label glyphs aside) with its step's caption; after the
    print the page shows the frame it showed before."""
    open_page(driver, url)
    type_text(driver.find_element(By.ID, "unit"), WORKSHEET_UNIT)
    fill_section(driver, WORKSHEET)
    driver.find_element(By.ID, "Start").click()
    is_open, _, text = dialog_state(driver)
    if is_open:
        raise Failure(f"the worksheet's construction is reported: {text!r}")
    frames = render_frames(renderer, {"unit": WORKSHEET_UNIT, "point": WORKSHEET["points"],
                                      "section": WORKSHEET["section"], "steps": True}, workdir)
    last = len(frames) - 1
    boxes = driver.execute_script("""
return [0, arguments[0]].map((k) => Module.frame(construction.request, k).labels
                                      .map((l) => [l.left, l.top, l.width, l.height]));""", last)
    pdf = os.path.join(workdir, "worksheet.pdf")
    pages = print_to_pdf(driver, pdf)
    if pages != 2:
        raise Failure(f"the worksheet prints on {pages} pages, not 2")
    prefix = os.path.join(workdir, "sheet")
    subprocess.run(["pdfimages", "-png", pdf, prefix], check=True)
    sheets = sorted(name for name in os.listdir(workdir) if name.startswith("sheet"))
    if len(sheets) != 2:
        raise Failure(f"the worksheet's PDF holds {len(sheets)} images, not 2")
    for page, (sheet, frame, frame_boxes, title) in enumerate(
            zip(sheets, (frames[0], frames[last]), boxes, ("Exercise", "Solution")), start=1):
        ours, theirs = png_pixels(os.path.join(workdir, sheet)), png_pixels(frame)
        width, height = png_size(frame)
        if len(ours) != len(theirs) or \
                comparable(ours, width, height, frame_boxes) != \
                comparable(theirs, width, height, frame_boxes):
            raise Failure(f"page {page} of the worksheet is not the renderer's "
                          f"{os.path.basename(frame)}")
        step = 0 if page == 1 else last
        text = subprocess.run(["pdftotext", "-f", str(page), "-l", str(page), pdf, "-"],
                              capture_output=True, text=True, check=True).stdout
        if f"{title}. Step {step} of {last}:" not in text:
            raise Failure(f"page {page} of the worksheet reads {text!r}, not the {title} of "
                          f"step {step}")
    shown = driver.execute_script(
        "return [lastOutcome.frame, document.getElementById('worksheet') === null]")
    if shown != [0, True]:
        raise Failure(f"after the print the page shows frame {shown[0]}, its worksheet "
                      f"{'gone' if shown[1] else 'left behind'}")
    print(f"a construction of {last} steps prints as a worksheet pair: page 1 the exercise "
          f"(step 0), page 2 the solution (step {last}), each the renderer's frame and "
          "captioned; the page shows step 0 again after")


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def run(driver, url, options, workdir):
    for unit, expected_mm in TRUE_SIZES:
        folder = os.path.join(workdir, unit)
        os.mkdir(folder)
        check_true_size(driver, url, options.renderer, unit, expected_mm, folder)
    check_bad_true_sizes(driver, url, options.renderer)
    folder = os.path.join(workdir, "worksheet")
    os.mkdir(folder)
    check_worksheet(driver, url, options.renderer, folder)


if __name__ == "__main__":
    sys.exit(page_test_main("web_print_test", __doc__, run))
