#!/usr/bin/python3
"""Gives every row of the table of bad Start values (tests/support/bad_start_values.tsv) to the
web page's engine under node as the page's request, and holds its message to the table's, which
the renderer gives for the same batch line and command line (tests/render/start_options_test.cpp).

    bad_values_test.py --module build/web-build/src/web/boxproj-node.js \\
        [--table tests/support/bad_start_values.tsv]

Prints what it checked; exits 1 at the first difference.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.join(HERE, "..", "support", "bad_start_values.tsv")
NODE_RUNNER = os.path.join(HERE, "node_start.mjs")


def bad_values(path=TABLE):
    """The table's rows: (batch line, command-line arguments or None, message)."""
    rows = []
    with open(path, encoding="utf-8") as f:
        for row in f.read().splitlines():
            if not row or row.startswith("#"):
                continue
            line, arguments, message = row.split("\t")
            rows.append((line, None if arguments == "-" else json.loads(arguments), message))
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--module", required=True)
    parser.add_argument("--table", default=TABLE)
    options = parser.parse_args()
    rows = bad_values(options.table)
    with tempfile.TemporaryDirectory(prefix="boxproj-bad-values-") as workdir:
        cases = os.path.join(workdir, "cases.jsonl")
        with open(cases, "w", encoding="utf-8") as f:
            f.writelines(line + "\n" for line, _, _ in rows)
        p = subprocess.run(["node", NODE_RUNNER, os.path.abspath(options.module), cases, workdir],
                           capture_output=True, text=True, timeout=300)
        if p.returncode != 0:
            print(f"bad_values_test: node_start.mjs failed: {p.stderr}", file=sys.stderr)
            return 1
        for n, (line, _, message) in enumerate(rows, start=1):
            with open(os.path.join(workdir, f"{n}.json"), encoding="utf-8") as f:
                said = json.load(f)["messages"]
            if said != [message]:
                print(f"bad_values_test: the request {line} gets {said} from the page's engine, "
                      f"the renderer's batch line {message!r}", file=sys.stderr)
                return 1
    print(f"bad_values_test: the {len(rows)} bad requests of the table each get the renderer's "
          "message from the page's engine under node")
    return 0


if __name__ == "__main__":
    sys.exit(main())
