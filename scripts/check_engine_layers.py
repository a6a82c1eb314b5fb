#!/usr/bin/env python3
"""Checks that the engine knows no toolkit and that its layers include one way.

Every C++ file under src/engine is read for its #include lines:
  - a toolkit header (<Q...>, <qt...>) is an error anywhere in the engine;
  - a project header is included as "LAYER/name.h", and each layer includes only itself and the
    layers below it: core <- start <- figure <- session.

    scripts/check_engine_layers.py [ENGINE_DIR]

ENGINE_DIR is src/engine of this tree when not given. Prints one line per wrong include,
FILE:LINE: why, and exits 1 when there is any.
"""

import os
import pathlib
import re
import sys

# Each layer and the layers it may include, itself among them.
LAYERS = ["core", "start", "figure", "session"]
ALLOWED = {layer: set(LAYERS[: LAYERS.index(layer) + 1]) for layer in LAYERS}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]*)[>"]')
TOOLKIT = re.compile(r"^(Q|qt)")


def problems(engine: pathlib.Path):
    for path in sorted(engine.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        relative = path.relative_to(engine)
        layer = relative.parts[0]
        shown = os.path.relpath(path)
        if layer not in ALLOWED:
            yield f"{shown}: not in a layer of the engine ({', '.join(LAYERS)})"
            continue
        lines = path.read_text(encoding="utf-8").splitlines()
        for number, line in enumerate(lines, start=1):
            match = INCLUDE.match(line)
            if not match:
                continue
            bracket, name = match.groups()
            if bracket == "<":
                if TOOLKIT.match(name):
                    yield f"{shown}:{number}: the engine includes the toolkit header <{name}>"
                continue
            included = name.split("/")[0] if "/" in name else ""
            if included not in ALLOWED:
                yield (f'{shown}:{number}: "{name}" names no layer of the engine '
                       f'(include it as "LAYER/name.h", LAYER one of {", ".join(LAYERS)})')
            elif included not in ALLOWED[layer]:
                yield (f'{shown}:{number}: {layer}/ includes "{name}", a layer above it '
                       f'({layer}/ includes only {", ".join(LAYERS[: LAYERS.index(layer) + 1])})')


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    engine = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else root / "src" / "engine"
    if not engine.is_dir():
        print(f"check_engine_layers.py: no directory {engine}", file=sys.stderr)
        return 1
    found = list(problems(engine))
    for problem in found:
        print(problem, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
