"""The command line the header generators share: write the header, or with --check fail when the
header differs from what would be written (lint runs every generator so)."""

import sys


def write_or_check(header, text, usage):
    if sys.argv[1:] == ["--check"]:
        if header.read_text() != text:
            sys.exit(f"{header} is out of date: run {sys.argv[0]}")
        return
    if sys.argv[1:]:
        sys.exit(usage)
    header.write_text(text)
