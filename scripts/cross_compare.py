#!/usr/bin/env python3
"""Runs the same Starts on boxproj-render built for this machine and on foreign builds run under
an emulator, and compares everything each run gives: exit status, trace, values, report text and
the PNG file, byte for byte (where it differs, its decoded pixels show where). All cases run as
the lines of one --batch run (one process start under the emulator instead of one per case),
and the first --processes of them once more each in a process of its own, whose exit status is
compared too.

    cross_compare.py --native build/ci/src/render/boxproj-render \\
        --foreign arm64 build/arm64/src/render/boxproj-render qemu-aarch64 \\
        [--foreign NAME RENDERER EMULATOR ...] [--starts 1000] [--number-texts 2000] [--seed 16]

The cases come from a seeded generator: random Starts (drawing areas 0x0, 1x1, 350x354 and
3840x2160; vertices far outside the picture; texts that overflow, divide by zero, cancel or are
not numbers) and Starts whose every field holds a random number text, for the values read.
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

SIZES = [("0x0", 3), ("1x1", 3), ("350x354", 12), ("3840x2160", 1)]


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


def generate(names, starts, number_texts, seed):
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
    return cases, read


def run(command, args, workdir):
    """One Start in a process of its own, in its own directory, so that the PNG's name is the
    same in every report."""
    os.makedirs(workdir, exist_ok=True)
    png = os.path.join(workdir, "out.png")
    if os.path.exists(png):
        os.remove(png)
    p = subprocess.run(command + ["--trace", "--values", "--png", "out.png"] + args,
                       cwd=workdir, capture_output=True, env=dict(os.environ, LC_ALL="C"),
                       timeout=300)
    picture = open(png, "rb").read() if os.path.exists(png) else None
    return p.returncode, p.stdout, p.stderr, picture


def batch_line(args):
    """A case's arguments as one line of --batch: the size and the field texts."""
    line = {"size": args[1]}
    for argument in args[2:]:
        name, text = argument.split("=", 1)
        line[name] = text
    return json.dumps(line)


def run_batch(command, cases, workdir):
    """Every case as one line of a single --batch run. Gives, per case, what a process of its
    own gives: the trace and values under the case's header, its lines of standard error, its
    PNG; and the batch's exit status."""
    os.makedirs(workdir, exist_ok=True)
    with open(os.path.join(workdir, "cases.jsonl"), "w", encoding="utf-8") as f:
        f.writelines(batch_line(args) + "\n" for args in cases)
    p = subprocess.run(command + ["--batch", "cases.jsonl", "--trace", "--values", "--png",
                                  "{n}.png"], cwd=workdir, capture_output=True,
                       env=dict(os.environ, LC_ALL="C"), timeout=3600)
    out = collections.defaultdict(bytes)
    number = 0
    for line in p.stdout.splitlines(keepends=True):
        header = re.fullmatch(rb"case (\d+)\n", line)
        if header:
            number = int(header.group(1))
        else:
            out[number] += line
    err = collections.defaultdict(bytes)
    for line in p.stderr.splitlines(keepends=True):
        said = re.match(rb"(?:boxproj-render: )?line (\d+): ", line)
        err[int(said.group(1)) if said else 0] += line
    results = []
    for n in range(1, len(cases) + 1):
        png = os.path.join(workdir, f"{n}.png")
        picture = open(png, "rb").read() if os.path.exists(png) else None
        results.append((None, out[n], err[n], picture))
    # Output that belongs to no case would be missed by the comparison of the cases.
    results.append((p.returncode, out[0], err[0], None))
    return results


def pixels(png):
    """The pixels of a PNG, as 8-bit RGBA, decoded by ImageMagick."""
    with tempfile.NamedTemporaryFile(suffix=".png") as f:
        f.write(png)
        f.flush()
        return subprocess.run(["convert", f.name, "rgba:-"], capture_output=True,
                              check=True).stdout


def first_differing_line(a, b):
    """The first line where two outputs part, numbered from 1, as it stands in each."""
    lines_a, lines_b = a.split(b"\n"), b.split(b"\n")
    for n, (x, y) in enumerate(zip(lines_a, lines_b)):
        if x != y:
            return n + 1, x, y
    n = min(len(lines_a), len(lines_b))
    return n + 1, b"\n".join(lines_a[n:]), b"\n".join(lines_b[n:])


def difference(ours, theirs):
    if ours[0] != theirs[0]:
        return "exit status", ours[0], theirs[0]
    for label, a, b in zip(("trace and values", "report text"), ours[1:3], theirs[1:3]):
        if a != b:
            line, x, y = first_differing_line(a, b)
            return f"{label}, line {line}", x, y
    if (ours[3] is None) != (theirs[3] is None):
        return "PNG written", ours[3] is not None, theirs[3] is not None
    if ours[3] is not None and ours[3] != theirs[3]:
        a, b = pixels(ours[3]), pixels(theirs[3])
        if a != b:
            width = int.from_bytes(ours[3][16:20], "big")  # from the PNG's IHDR chunk
            at = next((i for i in range(min(len(a), len(b))) if a[i] != b[i]), min(len(a), len(b)))
            x, y = at // 4 % width, at // 4 // width
            return f"PNG pixels, first at ({x}, {y})", a[at // 4 * 4:at // 4 * 4 + 4].hex(), \
                b[at // 4 * 4:at // 4 * 4 + 4].hex()
        # The encoder's settings are all fixed, so the same pixels must give the same file.
        at = next((i for i in range(min(len(ours[3]), len(theirs[3])))
                   if ours[3][i] != theirs[3][i]), min(len(ours[3]), len(theirs[3])))
        return f"PNG bytes (the same pixels), first at byte {at}", ours[3][at:at + 8].hex(), \
            theirs[3][at:at + 8].hex()
    return None


def run_all(name, command, cases, sampled, jobs, scratch):
    """The cases through one --batch run, and the first `sampled` of them once more each in a
    process of its own, for the exit status of a single Start."""
    started = time.monotonic()
    results = run_batch(command, cases, os.path.join(scratch, name, "batch"))
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        # One directory per worker thread: no two runs share one at the same time.
        results += list(pool.map(
            lambda args: run(command, args,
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


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--native", required=True)
    parser.add_argument("--foreign", nargs=3, action="append", required=True,
                        metavar=("NAME", "RENDERER", "EMULATOR"))
    parser.add_argument("--starts", type=int, default=1000)
    parser.add_argument("--number-texts", type=int, default=2000)
    parser.add_argument("--seed", type=int, default=16)
    parser.add_argument("--processes", type=int, default=40,
                        help="how many of the cases also run in a process of their own")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    options = parser.parse_args()
    # Each run works in a directory of its own: the renderers are named from here.
    options.native = os.path.abspath(options.native)
    options.foreign = [(n, os.path.abspath(r), e) for n, r, e in options.foreign]

    names = field_names(options.native)
    cases, read = generate(names, options.starts, options.number_texts, options.seed)
    print(f"cases: {options.starts} random Starts and {len(cases) - options.starts} Starts "
          f"reading {read} number texts into {len(names)} fields (seed {options.seed})", flush=True)
    with tempfile.TemporaryDirectory(prefix="boxproj-cross-") as scratch:
        native, seconds = run_all("native", [options.native], cases, options.processes,
                                  options.jobs, scratch)
        statuses = collections.Counter(status for status, _, _, _ in native[len(cases) + 1:])
        # The reports by kind, the field and its text left out of "... is not a number."
        reports = collections.Counter(
            re.sub(r'^.*: ".*" is not a number\.$', "(field): (text) is not a number.",
                   re.sub(r"\d+\.png", "N.png", re.sub(r"^(boxproj-render: )?line \d+: ", "", line)))
            for _, _, err, _ in native[:len(cases)]
            for line in err.decode(errors="replace").splitlines())
        print(f"x86-64: {len(cases)} Starts in one --batch run and the first {options.processes} "
              f"again in a process each, in {seconds:.0f} s; exit statuses of those processes "
              f"{dict(sorted(statuses.items()))} (0 drawn, 1 reported, 3 no picture to write), "
              f"of the batch {native[len(cases)][0]}", flush=True)
        for report, n in reports.most_common():
            print(f"    {n:5} reported {report}")
        failed = False
        for name, renderer, emulator in options.foreign:
            command = shlex.split(emulator) + [renderer]
            said = subprocess.run([shlex.split(emulator)[0], "--version"], capture_output=True,
                                  text=True).stdout.splitlines()
            version = said[0] if said else "version not known"
            results, seconds = run_all(name, command, cases, options.processes, options.jobs,
                                       scratch)
            for i, (ours, theirs) in enumerate(zip(native, results)):
                d = difference(ours, theirs)
                if d:
                    print(f"{name}: {describe(i, cases)}\n  differs in {d[0]}\n"
                          f"  x86-64: {d[1]!r}\n  {name}: {d[2]!r}", file=sys.stderr)
                    failed = True
                    break
            else:
                print(f"{name}: {len(cases)} Starts in one --batch run and {options.processes} in a "
                      f"process each, under {emulator} ({version}) in {seconds:.0f} s: all "
                      f"identical to x86-64 (status, trace, values, report, PNG bytes)")
        return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
