#!/usr/bin/python3
"""Writes the page's service worker from its template: the files it keeps in the browser and the
build's name, the first 16 hex digits of a SHA-256 of those files (each one's name, length and
bytes, in the order given), so that every change of any file makes a new service worker. Also
writes the list of the page's files, those and the service worker, one a line: what a server
needs, copied by scripts/web.sh and counted in its size check.

    gen_service_worker.py --template src/web/service_worker.js --output DIR/service_worker.js \\
        --list DIR/page_files.txt DIR/index.html DIR/boxproj.js ...
"""
import argparse
import hashlib
import json
import os
import sys


def build_name(paths):
    digest = hashlib.sha256()
    for path in paths:
        with open(path, "rb") as f:
            data = f.read()
        digest.update(f"{os.path.basename(path)}\0{len(data)}\0".encode())
        digest.update(data)
    return digest.hexdigest()[:16]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--template", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("--list", required=True)
    parser.add_argument("files", nargs="+")
    options = parser.parse_args()
    with open(options.template, encoding="utf-8") as f:
        template = f.read()
    for placeholder in ('"@BUILD@"', '["@FILES@"]'):
        if template.count(placeholder) != 1:
            sys.exit(f"gen_service_worker.py: {options.template} holds {placeholder} "
                     f"{template.count(placeholder)} times, not once")
    names = [os.path.basename(path) for path in options.files]
    script = template.replace('"@BUILD@"', json.dumps(build_name(options.files))) \
        .replace('["@FILES@"]', json.dumps(names))
    for path, text in ((options.output, script),
                       (options.list, "".join(f"{name}\n" for name in
                                              names + [os.path.basename(options.output)]))):
        with open(path + ".new", "w", encoding="utf-8") as f:
            f.write(text)
        os.replace(path + ".new", path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
