#!/usr/bin/env python3
"""Runs the same Starts on boxproj-render built for this machine and on foreign builds run under
an emulator, and compares everything each run gives byte for byte: exit status, trace, values,
report text and the PNG file, for the figure cases the SVG and TikZ files too, and for the
section cases every frame's PNG, SVG and TikZ file (names with {step}) and the TikZ file for
slides (a name without it; the cases with --steps). All cases run as the lines of --batch runs
(one process start under the emulator instead of one per case), and the first --processes of
them once more each in a process of its own (of the sections, the first 5), whose exit status is
compared too.

    cross_compare.py --native build/ci/src/render/boxproj-render \\
        --foreign arm64 build/arm64/src/render/boxproj-render qemu-aarch64 \\
        [--foreign NAME RENDERER EMULATOR ...] [--wasm build/web-build/src/web/boxproj-node.js]
        [--starts 1000] [--number-texts 2000] [--figures 200] [--sections 48] [--seed 16]

--wasm runs the same cases on the web page's engine, compiled to 32-bit WebAssembly, under node
(tests/web/node_start.mjs), as the page's requests: what is compared is the trace, the values and
the messages of the Start byte for byte, the picture's pixels with the PNG's (with the figures'
labels, whose glyphs the page draws with the browser's fonts, left out), and for the figures the
SVG and TikZ files the page saves with the renderer's, byte for byte, or where the renderer
wrote none, the reason it gave. After a Start the page's engine gives a section's last frame (the
finished section), and any frame as the page steps through a construction: each of them, pixels,
SVG and TikZ, is compared with the renderer's file of that frame; it writes no slides file.

The cases come from a seeded generator: random Starts (drawing areas 0x0, 1x1, 350x354 and
3840x2160; vertices far outside the picture; texts that overflow, divide by zero, cancel or are
not numbers), Starts whose every field holds a random number text, for the values read, and
figures: random boxes with random figure options (views, fit, hidden edges, labels, axes,
colours, widths, true sizes); and 48 section cases (section_cases.py: cubes, cuboids,
parallelepipeds, frusta and the figures' boxes, points on edges at exact ratios and by
coordinates, segments, sections with and without --steps and --section-fill in each names scheme,
and the cases no section comes of, whose messages are compared), a few dozen being enough to
catch a processor's difference in the exact arithmetic: under qemu they take about half a minute.
Prints what ran under which emulator and the counts; exits 1 at the first difference, showing
the case and what differs.
"""
import argparse
import collections
import concurrent.futures
import json
import os
import random
import re
import shlex
import subprocess
import sys
import tempfile
import threading
import time
import typing

from png_pixels import pixels_of_png
from section_cases import SectionCases

SIZES = [("0x0", 3), ("1x1", 3), ("350x354", 12), ("3840x2160", 1)]


# Each output file of a case: its option, its file name's extension and whether it is named per
# frame ("{step}": one file for each frame of a section's construction), in the order compared.
OUTPUTS = [("--png", "png", False), ("--svg", "svg", False), ("--tikz", "tikz", False)]
FORMAT_NAMES = {"png": "PNG", "svg": "SVG", "tikz": "TikZ"}
PLAIN_OUTPUTS = OUTPUTS[:1]
FRAME_OUTPUTS = [(option, extension, True) for option, extension, _ in OUTPUTS]
# The TikZ file of every frame for slides: a --tikz name without {step}.
SLIDES_OUTPUTS = OUTPUTS[2:]


def flag_options(native):
    """The options that take no value, as the usage lists them: "  --fit   ..." has no value."""
    out = subprocess.run([native, "--help"], capture_output=True, text=True, check=True).stdout
    return {m.group(1) for m in re.finditer(r"^  --([a-z-]+)  ", out, re.M)}


def repeatable_options(native):
    """The options the usage calls repeatable, whose batch key is an array of strings."""
    out = subprocess.run([native, "--help"], capture_output=True, text=True, check=True).stdout
    # Each option's text: its line and the more deeply indented lines under it.
    repeatable, option = set(), None
    for line in out.splitlines():
        starts = re.match(r"  --([a-z-]+) ", line)
        if starts or not line.startswith("    "):
            option = starts.group(1) if starts else None
        if option and "repeatable" in line:
            repeatable.add(option)
    return repeatable


def field_names(native):
    """The panel's fields in reading order: the names --values prints before the scale factors."""
    out = subprocess.run([native, "--values"], capture_output=True, text=True, check=True).stdout
    names = [line.split(" ")[0] for line in out.splitlines()]
    return names[: names.index("ScaleX")]


class Texts:
    def __init__(self, rng):
        self.r = rng

    def digits(self, n):
        return "".join(self.r.choice("0123456789") for _ in range(n))

    def sign(self):
        return self.r.choice(["", "", "", "-", "+"])

    def number(self):
        """A text the reader takes: integers, decimals, long digit strings, any exponent."""
        r = self.r
        kind = r.randrange(6)
        if kind == 0:
            return str(r.randint(-500, 500))
        if kind == 1:
            return self.sign() + self.digits(r.randint(1, 25)) + "." + self.digits(r.randint(0, 25))
        if kind == 2:
            return self.sign() + self.digits(r.randint(1, 3)) + r.choice("eE") + \
                r.choice(["", "-", "+"]) + str(r.randint(0, 5200))
        if kind == 3:
            return self.sign() + "." + self.digits(r.randint(1, 30))
        if kind == 4:
            return r.choice(["", " ", "  "]) + self.sign() + self.digits(r.randint(1, 6)) + \
                "." + self.digits(r.randint(0, 6)) + "e" + str(r.randint(-30, 30))
        return self.sign() + self.digits(r.randint(15, 40))

    def start_text(self):
        """A field text for a random Start: ordinary, far, faulting or malformed."""
        r = self.r
        kind = r.randrange(10)
        if kind <= 3:
            return str(r.randint(-50, 400))
        if kind == 4:  # a vertex far outside the picture, up to past the 32-bit pixel range
            return self.sign() + "1e" + str(r.randint(3, 22))
        if kind == 5:  # overflow, underflow, infinity
            return self.sign() + self.digits(1) + "e" + r.choice(["", "-"]) + \
                str(r.choice([r.randint(300, 330), r.randint(4920, 4940), r.randint(5000, 9999)]))
        if kind == 6:  # malformed
            return r.choice(["", " ", "x", "1,5", "--1", "1e", "e5", ".", "1.2.3", "0x10",
                             "2.5x", "1e+", "++1", "1 2", "\u00bd", "inf", "nan", "1e-"])
        if kind == 7:
            return "0"
        return self.number()


def figure_options(rng, paper=None):
    """Random figure options, as arguments; a true size keeps a small density so the pictures
    stay small. With a second generator, paper, also the squared view, squared paper and a
    colour whose labels take a darker shade, drawn from it alone so that the other options are
    those the first generator always gave."""
    args = []
    if rng.randrange(3):
        args += ["--view", rng.choice(["isometric", "dimetric", "cavalier", "cabinet",
                                       "planometric"])]
    if rng.randrange(2):
        args += ["--hidden", rng.choice(["solid", "dashed", "omitted"])]
    for flag in ("--labels", "--axes"):
        if rng.randrange(2):
            args.append(flag)
    true_size = rng.randrange(3) == 0
    if true_size:
        args += ["--unit", rng.choice(["1cm", "5mm", "0.5in", "12pt"]),
                 "--dpi", str(rng.choice([30, 72, 96]))]
    elif rng.randrange(2):
        args.append("--fit")
    if rng.randrange(3) == 0:
        args += ["--color", rng.choice(["black", "#336699", "steelblue"])]
    if rng.randrange(3) == 0:
        # With a true size a width is a length on paper.
        widths = ["0.3pt", "0.8pt", "0.5mm", "2.5pt"] if true_size else ["0.5", "1", "2", "3.5"]
        args += ["--line-width", rng.choice(widths)]
    if rng.randrange(4) == 0:
        args += ["--background", rng.choice(["none", "white", "#ffeedd"])]
    if paper:
        true_size = "--unit" in args
        if "--view" not in args and paper.randrange(4) == 0:
            args += ["--view", "squared"]
        if "--color" not in args and paper.randrange(6) == 0:
            args += ["--color", "yellow"]
        if paper.randrange(4) == 0:
            # Too fine a grid for a random window is refused alike.
            args += ["--grid", paper.choice(["0.5", "1", "0.25"] +
                                            (["5mm", "0.25in"] if true_size else []))]
    return args


def generate(names, starts, number_texts, figures, sections, seed):
    rng = random.Random(seed)
    texts = Texts(rng)
    sizes = [s for s, weight in SIZES for _ in range(weight)]
    cases = []
    for i in range(starts):
        # The four sizes first, so that each is there whatever the count.
        size = SIZES[i][0] if i < len(SIZES) else rng.choice(sizes)
        args = ["--size", size]
        changed = rng.sample(names, rng.choice([0, 1, 2, 3, 4, len(names)]))
        values = {name: texts.start_text() for name in changed}
        if rng.randrange(8) == 0:  # equal bounds of a scale: a division by zero or 0/0
            pair = rng.choice([("EditX1", "EditX2"), ("EditY1", "EditY2")])
            if all(p in names for p in pair):
                values[pair[1]] = values.get(pair[0], rng.choice(["0", "1", "-3"]))
                values[pair[0]] = values[pair[1]]
        args += [f"{n}={t}" for n, t in values.items()]
        cases.append(args)
    read = 0
    while read < number_texts:
        args = ["--size", "1x1"] + [f"{n}={texts.number()}" for n in names]
        read += len(names)
        cases.append(args)
    figure_cases = []
    paper = random.Random(seed + 1)
    for _ in range(figures):
        values = near_default_box(rng, texts, names)
        figure_cases.append(["--size", "350x354"] + figure_options(rng, paper) +
                            [f"{n}={t}" for n, t in values.items()])
    section_cases = SectionCases(rng, names, figure_options,
                                 lambda r: near_default_box(r, texts, names)).cases(sections)
    return cases, read, figure_cases, section_cases


def near_default_box(rng, texts, names):
    """A box near the default cube, some of them skewed, flat or far: most of them draw. The
    texts of the vertices' fields it changes, by name."""
    values = {}
    for name in rng.sample(names[:24], rng.choice([0, 2, 6, 12])):
        values[name] = rng.choice([str(rng.randint(-2, 3)), texts.number(),
                                   texts.start_text()]) if rng.randrange(4) == 0 \
            else str(rng.choice([-1, 0, 0.5, 1, 1.5, 2]))
    return values


def taken(path):
    """The bytes of a file, removed once read; None when there is none."""
    if not os.path.exists(path):
        return None
    with open(path, "rb") as f:
        data = f.read()
    os.remove(path)
    return data


def read_outputs(workdir, stem, outputs):
    """The bytes of each output file of a case (None where none was written), removed once
    read; of an output named per frame, each frame's number and bytes in order (None where no
    frame was written)."""
    files = []
    for _, extension, framed in outputs:
        if not framed:
            files.append(taken(os.path.join(workdir, f"{stem}.{extension}")))
            continue
        pattern = re.compile(re.escape(stem) + r"-(\d+)\." + extension)
        frames = sorted((int(m.group(1)), name) for name in os.listdir(workdir)
                        if (m := pattern.fullmatch(name)))
        files.append(tuple((k, taken(os.path.join(workdir, name))) for k, name in frames)
                     or None)
    return tuple(files)


def output_arguments(stem, outputs):
    return [word for option, extension, framed in outputs
            for word in (option, f"{stem}-{{step}}.{extension}" if framed
                         else f"{stem}.{extension}")]


def run(command, args, outputs, workdir):
    """One Start in a process of its own, in its own directory, so that the files' names are
    the same in every report."""
    os.makedirs(workdir, exist_ok=True)
    p = subprocess.run(command + ["--trace", "--values"] + output_arguments("out", outputs) +
                       args, cwd=workdir, capture_output=True, env=dict(os.environ, LC_ALL="C"),
                       timeout=300)
    return (p.returncode, p.stdout, p.stderr) + read_outputs(workdir, "out", outputs)


class OptionKinds(typing.NamedTuple):
    """The options by how a batch line holds them: flags as true, repeatable ones as an array
    of strings, the others as a string."""
    flags: set
    repeatable: set


def option_kinds(native):
    return OptionKinds(flag_options(native), repeatable_options(native))


def batch_line(args, flags, repeatable=frozenset()):
    """A case's arguments as one line of --batch: each option by its name without the dashes,
    a flag as true, a repeatable option as the array of its values, and the field texts."""
    line = {}
    i = 0
    while i < len(args):
        if args[i].startswith("--"):
            name = args[i][2:]
            if name in flags:
                line[name] = True
            elif name in repeatable:
                line.setdefault(name, []).append(args[i + 1])
                i += 1
            else:
                line[name] = args[i + 1]
                i += 1
        else:
            name, text = args[i].split("=", 1)
            line[name] = text
        i += 1
    return json.dumps(line)


def write_batch_file(cases, kinds, workdir):
    """The cases as the lines of workdir/cases.jsonl, whose path it gives."""
    os.makedirs(workdir, exist_ok=True)
    path = os.path.join(workdir, "cases.jsonl")
    with open(path, "w", encoding="utf-8") as f:
        f.writelines(batch_line(args, kinds.flags, kinds.repeatable) + "\n" for args in cases)
    return path


def output_by_case(stdout):
    """A batch run's standard output split by its "case N" headers: case number to its lines
    (0 for what comes before the first header)."""
    out = collections.defaultdict(bytes)
    number = 0
    for line in stdout.splitlines(keepends=True):
        header = re.fullmatch(rb"case (\d+)\n", line)
        if header:
            number = int(header.group(1))
        else:
            out[number] += line
    return out


def run_batch(command, cases, outputs, kinds, workdir):
    """Every case as one line of a single --batch run. Gives, per case, what a process of its
    own gives: the trace and values under the case's header, its lines of standard error, its
    PNG; and the batch's exit status."""
    write_batch_file(cases, kinds, workdir)
    p = subprocess.run(command + ["--batch", "cases.jsonl", "--trace", "--values"] +
                       output_arguments("{n}", outputs), cwd=workdir, capture_output=True,
                       env=dict(os.environ, LC_ALL="C"), timeout=3600)
    out = output_by_case(p.stdout)
    err = collections.defaultdict(bytes)
    for line in p.stderr.splitlines(keepends=True):
        said = re.match(rb"(?:boxproj-render: )?line (\d+): ", line)
        err[int(said.group(1)) if said else 0] += line
    results = []
    for n in range(1, len(cases) + 1):
        results.append((None, out[n], err[n]) + read_outputs(workdir, str(n), outputs))
    # Output that belongs to no case would be missed by the comparison of the cases.
    results.append((p.returncode, out[0], err[0]) + (None,) * len(outputs))
    return results


def first_differing_line(a, b):
    """The first line where two outputs part, numbered from 1, as it stands in each."""
    lines_a, lines_b = a.split(b"\n"), b.split(b"\n")
    for n, (x, y) in enumerate(zip(lines_a, lines_b)):
        if x != y:
            return n + 1, x, y
    n = min(len(lines_a), len(lines_b))
    return n + 1, b"\n".join(lines_a[n:]), b"\n".join(lines_b[n:])


def difference(ours, theirs, outputs):
    if ours[0] != theirs[0]:
        return "exit status", ours[0], theirs[0]
    for label, a, b in zip(("trace and values", "report text"), ours[1:3], theirs[1:3]):
        if a != b:
            line, x, y = first_differing_line(a, b)
            return f"{label}, line {line}", x, y
    for (_, extension, framed), a, b in zip(outputs, ours[3:], theirs[3:]):
        name = FORMAT_NAMES[extension]
        if (a is None) != (b is None):
            return f"{name} written", a is not None, b is not None
        if a is None or a == b:
            continue
        if not framed:
            return file_difference(name, extension, a, b)
        if [k for k, _ in a] != [k for k, _ in b]:
            return f"{name} frames written", [k for k, _ in a], [k for k, _ in b]
        for (k, x), (_, y) in zip(a, b):
            if x != y:
                return file_difference(f"{name} of frame {k}", extension, x, y)
    return None


def file_difference(name, extension, a, b):
    """Where two different files of one format part: a text's first line, a PNG's first
    pixel."""
    if extension != "png":
        line, x, y = first_differing_line(a, b)
        return f"{name} bytes, line {line}", x, y
    pa, pb = pixels_of_png(a), pixels_of_png(b)
    if pa == pb:
        return f"{name} bytes (the pixels are the same)", len(a), len(b)
    width = int.from_bytes(a[16:20], "big")  # from the PNG's IHDR chunk
    at = next((i for i in range(min(len(pa), len(pb))) if pa[i] != pb[i]), min(len(pa), len(pb)))
    x, y = at // 4 % width, at // 4 // width
    return f"{name} pixels, first at ({x}, {y})", pa[at // 4 * 4:at // 4 * 4 + 4].hex(), \
        pb[at // 4 * 4:at // 4 * 4 + 4].hex()


NODE_RUNNER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web",
                           "node_start.mjs")


def start_wasm(pool, module, cases, kinds, workdir, with_files):
    """Starts every case as a line of one run of the WebAssembly engine under node, in a thread
    of the pool, so that it runs beside the renderer's runs and the other comparisons; what it
    gave is read by wasm_results."""
    path = write_batch_file(cases, kinds, workdir)

    def node():
        started = time.monotonic()
        p = subprocess.run(["node", NODE_RUNNER, module, path, workdir] +
                           (["--files"] if with_files else []), capture_output=True,
                           timeout=3600)
        if p.returncode != 0:
            raise RuntimeError(f"node_start.mjs failed: {p.stderr.decode(errors='replace')}")
        return p.stdout, time.monotonic() - started
    return pool.submit(node)


def wasm_results(run, count, workdir):
    """Once the run of start_wasm is over, its seconds and, per case in order, its trace and
    values, its messages, its picture's size, label boxes and pixels (None when none), and with
    files its SVG and TikZ texts as the page saves them, by extension (None where none was
    written). Each case's files are read, and removed, as its result is taken, so that only one
    case's pictures are held at a time."""
    stdout, seconds = run.result()
    out = output_by_case(stdout)

    def results():
        for n in range(1, count + 1):
            said = json.loads(taken(os.path.join(workdir, f"{n}.json")))
            # Of a construction, each frame as the page steps through it: what node_start.mjs
            # said of it, its pixels and its texts.
            frames = [(frame,) + page_files(workdir, f"{n}-{k}")
                      for k, frame in enumerate(said.get("frames", []))]
            yield (out[n], said) + page_files(workdir, str(n)) + (frames,)
    return seconds, results()


def page_files(workdir, stem):
    """The pixels (None when none) and the SVG and TikZ texts by extension (None where none was
    written) the page's engine gave of one picture, removed once read."""
    return (taken(os.path.join(workdir, f"{stem}.rgba")),
            {extension: taken(os.path.join(workdir, f"{stem}.{extension}"))
             for extension in ("svg", "tikz")})


def engine_messages(err):
    """The Start's own messages on the renderer's standard error, without the renderer's name
    and line number: the report, a figure option that cannot apply, the notes. Left out: what
    the renderer says of its files."""
    messages = []
    for line in err.decode(errors="replace").splitlines():
        text = re.sub(r"^(boxproj-render: )?line \d+: ", "", line)
        if text.endswith(" not written") or text.startswith("cannot write "):
            continue
        messages.append(text)
    return messages


def opaque_rgba(data):
    """RGBA bytes with every fully transparent pixel as 0, 0, 0, 0, whatever colour it holds."""
    alpha = data[3::4]
    if 0 not in alpha:
        return bytes(data)
    # Each byte ANDed with 0xFF where its pixel has any alpha, with 0 where it has none: the
    # pictures as numbers, the operation done whole rather than pixel by pixel.
    mask = bytearray(len(data))
    kept = bytes(alpha).translate(b"\0" + b"\xff" * 255)
    for channel in range(4):
        mask[channel::4] = kept
    return (int.from_bytes(data, "big") & int.from_bytes(mask, "big")).to_bytes(len(data), "big")


def unwritten_reason(err, extension):
    """Why the renderer wrote no file of that extension, as it said it ("...; N.svg not
    written"); "" when it said nothing of the kind."""
    for line in err.decode(errors="replace").splitlines():
        said = re.fullmatch(r"(?:boxproj-render: )?line \d+: (.*); \S+\." + extension +
                            " not written", line)
        if said:
            return said.group(1)
    return ""


def wasm_difference(ours, theirs, outputs):
    """Where a native --batch result and the WebAssembly engine's differ, or None: the last
    frame, which the page draws after a Start, and of a construction every frame as the page
    steps through it."""
    out, said, pixels, texts, frames = theirs
    if ours[1] != out:
        line, x, y = first_differing_line(ours[1], out)
        return f"trace and values, line {line}", x, y
    if engine_messages(ours[2]) != said["messages"]:
        return "messages", engine_messages(ours[2]), said["messages"]
    # Each native output by frame: a name without {step} holds the last.
    native_frames = [dict(file) if framed and file else None for (_, _, framed), file in
                     zip(outputs, ours[3:])]
    counts = {len(f) for f in native_frames if f is not None}
    if frames and counts != {len(frames)}:
        return "frames", sorted(counts), len(frames)
    last = [max(f) if f else None for f in native_frames]
    shown = [(said, pixels, texts, [f[k] if f else file for f, k, file in
                                    zip(native_frames, last, ours[3:])], "")]
    for k, (frame, frame_pixels, frame_texts) in enumerate(frames):
        shown.append((frame, frame_pixels, frame_texts,
                      [f[k] if f else None for f in native_frames], f" of frame {k}"))
    for page_said, page_pixels, page_texts, native, of in shown:
        d = picture_difference(ours[2], native, outputs, said, page_said, page_pixels, page_texts)
        if d is not None:
            return (d[0] + of,) + d[1:]
    return None


def picture_difference(err, native, outputs, said, page_said, pixels, texts):
    """Where one picture of the page's engine and the renderer's files of it differ, or None:
    the text formats the group compares, then the pixels beside the native PNG."""
    for (_, extension, _), native_text in zip(outputs[1:], native[1:]):
        text = texts[extension]
        name = FORMAT_NAMES[extension]
        if (native_text is None) != (text is None):
            return f"{name} written", native_text is not None, text is not None
        if text is None:
            reason = unwritten_reason(err, extension)
            if reason != page_said.get(extension + "Problem", ""):
                return f"why no {name}", reason, page_said.get(extension + "Problem", "")
        elif native_text != text:
            line, x, y = first_differing_line(native_text, text)
            return f"{name} bytes, line {line}", x, y
    png = native[0]
    if (png is None) != (pixels is None):
        return "pixels there", png is not None, pixels is not None
    if png is None:
        return None
    native_pixels = pixels_of_png(png)
    if len(native_pixels) != len(pixels):
        return "picture size", len(native_pixels) // 4, len(pixels) // 4
    width, height = said["width"], said["height"]
    # The labels' glyphs: the renderer's own, the page's from the browser. Their boxes are
    # left out of the comparison.
    if page_said["labels"]:
        native_pixels, pixels = bytearray(native_pixels), bytearray(pixels)
    for left, top, w, h in page_said["labels"]:
        x0, x1 = max(left, 0), min(left + w, width)
        if x0 >= x1:
            continue
        for y in range(max(top, 0), min(top + h, height)):
            row = slice(4 * (y * width + x0), 4 * (y * width + x1))
            native_pixels[row] = pixels[row] = bytes(4 * (x1 - x0))
    # Pictures equal byte for byte stay equal with their transparent pixels' colours blanked:
    # only others need blanking to be compared.
    if native_pixels == pixels:
        return None
    native_pixels, pixels = opaque_rgba(native_pixels), opaque_rgba(pixels)
    if native_pixels != pixels:
        at = next(i for i in range(len(native_pixels)) if native_pixels[i] != pixels[i])
        return f"pixels, first at ({at // 4 % width}, {at // 4 // width})", \
            native_pixels[at // 4 * 4:at // 4 * 4 + 4].hex(), \
            pixels[at // 4 * 4:at // 4 * 4 + 4].hex()
    return None


def run_all(name, command, cases, outputs, kinds, sampled, jobs, scratch):
    """The cases through one --batch run, and the first `sampled` of them once more each in a
    process of its own, for the exit status of a single Start."""
    started = time.monotonic()
    results = run_batch(command, cases, outputs, kinds, os.path.join(scratch, name, "batch"))
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        # One directory per worker thread: no two runs share one at the same time.
        results += list(pool.map(
            lambda args: run(command, args, outputs,
                             os.path.join(scratch, name, str(threading.get_ident()))),
            cases[:sampled]))
    return results, time.monotonic() - started


def describe(i, cases):
    """Which case a result index stands for: a batch line, the batch itself, or a process."""
    if i < len(cases):
        return f"batch line {i + 1}: {shlex.join(cases[i])}"
    if i == len(cases):
        return "the batch run as a whole (exit status, output outside any case)"
    return f"own process: {shlex.join(cases[i - len(cases) - 1])}"


class Group(typing.NamedTuple):
    """Cases compared together: the outputs each writes, how many of them also run in a process
    of their own, and whether the page's engine gives those outputs (it has no slides file)."""
    name: str
    cases: list
    outputs: list
    sampled: int
    on_page: bool


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--native", required=True)
    parser.add_argument("--foreign", nargs=3, action="append", default=[],
                        metavar=("NAME", "RENDERER", "EMULATOR"))
    parser.add_argument("--wasm", metavar="MODULE",
                        help="the web engine built for node (boxproj-node.js)")
    parser.add_argument("--starts", type=int, default=1000)
    parser.add_argument("--number-texts", type=int, default=2000)
    parser.add_argument("--figures", type=int, default=200)
    parser.add_argument("--sections", type=int, default=48)
    parser.add_argument("--seed", type=int, default=16)
    parser.add_argument("--processes", type=int, default=40,
                        help="how many of the cases also run in a process of their own")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    options = parser.parse_args()
    if not options.foreign and not options.wasm:
        parser.error("give --foreign or --wasm")
    # Each run works in a directory of its own: the renderers are named from here.
    options.native = os.path.abspath(options.native)
    options.foreign = [(n, os.path.abspath(r), e) for n, r, e in options.foreign]

    names = field_names(options.native)
    kinds = option_kinds(options.native)
    cases, read, figure_cases, section_cases = generate(
        names, options.starts, options.number_texts, options.figures, options.sections,
        options.seed)
    print(f"cases: {options.starts} random Starts, {len(cases) - options.starts} Starts "
          f"reading {read} number texts into {len(names)} fields, {len(figure_cases)} "
          f"figures and {len(section_cases)} sections (seed {options.seed})", flush=True)
    groups = [Group("Starts", cases, PLAIN_OUTPUTS, options.processes, True),
              Group("figures", figure_cases, OUTPUTS, min(options.processes, 10), True),
              Group("sections", section_cases, FRAME_OUTPUTS, min(options.processes, 5), True),
              Group("slides", [c for c in section_cases if "--steps" in c], SLIDES_OUTPUTS, 0,
                    False)]
    wasm_groups = [group for group in groups if group.on_page] if options.wasm else []
    with tempfile.TemporaryDirectory(prefix="boxproj-cross-") as scratch, \
            concurrent.futures.ThreadPoolExecutor(max(len(wasm_groups), 1)) as node_runs:
        # The page's engine runs from the start, beside the renderer: its runs take the longest.
        wasm_runs = {group.name: start_wasm(node_runs, os.path.abspath(options.wasm),
                                            group.cases, kinds,
                                            os.path.join(scratch, f"wasm32-{group.name}"),
                                            len(group.outputs) > 1)
                     for group in wasm_groups}
        native = {}
        for group in groups:
            native[group.name], seconds = run_all(f"native-{group.name}", [options.native],
                                                  group.cases, group.outputs, kinds,
                                                  group.sampled, options.jobs, scratch)
            results = native[group.name]
            count = len(group.cases)
            statuses = collections.Counter(r[0] for r in results[count + 1:])
            # The reports by kind, the field and its text left out of "... is not a number."
            reports = collections.Counter(
                re.sub(r'^.*: ".*" is not a number\.$', "(field): (text) is not a number.",
                       re.sub(r"\d+(-\{step\})?\.(png|svg|tikz)", r"N.\2",
                              re.sub(r"^(boxproj-render: )?line \d+: ", "", line)))
                for r in results[:count]
                for line in r[2].decode(errors="replace").splitlines())
            frames = sum(len(r[3]) for r in results[:count] if group.outputs[0][2] and r[3])
            print(f"x86-64 {group.name}: {count} in one --batch run and the first "
                  f"{group.sampled} again in a process each, in {seconds:.0f} s"
                  f"{f', {frames} frames' if frames else ''}; exit statuses of those processes "
                  f"{dict(sorted(statuses.items()))} (0 drawn, 1 reported, 2 bad usage, 3 not "
                  f"written), of the batch {results[count][0]}", flush=True)
            for report, n in reports.most_common():
                print(f"    {n:5} reported {report}")
        failed = False
        for name, renderer, emulator in options.foreign:
            command = shlex.split(emulator) + [renderer]
            said = subprocess.run([shlex.split(emulator)[0], "--version"], capture_output=True,
                                  text=True).stdout.splitlines()
            version = said[0] if said else "version not known"
            for group in groups:
                results, seconds = run_all(f"{name}-{group.name}", command, group.cases,
                                           group.outputs, kinds, group.sampled, options.jobs,
                                           scratch)
                compared = ", ".join(FORMAT_NAMES[extension] + (" (every frame)" if framed
                                                                else "")
                                     for _, extension, framed in group.outputs)
                for i, (ours, theirs) in enumerate(zip(native[group.name], results)):
                    d = difference(ours, theirs, group.outputs)
                    if d:
                        print(f"{name}: {describe(i, group.cases)}\n  differs in {d[0]}\n"
                              f"  x86-64: {d[1]!r}\n  {name}: {d[2]!r}", file=sys.stderr)
                        failed = True
                        break
                else:
                    print(f"{name} {group.name}: {len(group.cases)} in one --batch run and "
                          f"{group.sampled} in a process each, under {emulator} ({version}) in "
                          f"{seconds:.0f} s: all identical to x86-64 (status, trace, values, "
                          f"report, {compared} bytes)")
        if options.wasm:
            version = subprocess.run(["node", "--version"], capture_output=True,
                                     text=True).stdout.strip()
            for group in groups:
                if failed:
                    break
                if not group.on_page:
                    print(f"wasm32 {group.name}: not compared; the page's engine writes no such "
                          f"file")
                    continue
                seconds, results = wasm_results(wasm_runs[group.name], len(group.cases),
                                                os.path.join(scratch, f"wasm32-{group.name}"))
                for i, (ours, theirs) in enumerate(zip(native[group.name], results)):
                    d = wasm_difference(ours, theirs, group.outputs)
                    if d:
                        print(f"wasm32: {describe(i, group.cases)}\n  differs in {d[0]}\n"
                              f"  x86-64: {d[1]!r}\n  wasm32: {d[2]!r}", file=sys.stderr)
                        failed = True
                        break
                else:
                    files = "".join(f", {FORMAT_NAMES[extension]} bytes"
                                    for _, extension, _ in group.outputs[1:])
                    labelled = " outside the labels" if len(group.outputs) > 1 else ""
                    shown = (" of every frame, as the page steps through them, and of the "
                             "last, the one it draws after a Start" if group.outputs[0][2] else "")
                    print(f"wasm32 {group.name}: {len(group.cases)} in one run under node "
                          f"{version} in {seconds:.0f} s: all identical to x86-64 (trace, values, "
                          f"messages, pixels{labelled}{files}{shown})")
        return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
