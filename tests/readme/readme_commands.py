#!/usr/bin/python3
"""The commands the README shows, and which test runs each of them.

    readme_commands.py check [--ctest-dir DIR]   every README command is run by a test (or
                                                 listed below with the reason it cannot run)
    readme_commands.py get PREFIX                prints the one README command that the key
                                                 PREFIX of RUN_BY claims, as the README writes it
    readme_commands.py list PREFIX               prints every README command that PREFIX claims,
                                                 one a line, in the README's order

A command is a line of a ```sh block, with its continuation lines joined; a `#` comment at its
end is the README's note to the reader and is left off. Commands are matched by their words
(shell words, so quoting does not matter), on a prefix: the longest prefix in RUN_BY claims it.

The tests that run commands take them from the README through `get`, so a command changed in
the README is what they run next time; this table only says who runs what.
"""
import argparse
import os
import re
import shlex
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
README = os.path.join(ROOT, "README.md")

# Prefix of a README command -> the ctest test that runs it as a user types it, or a script of
# the test command (which is checked to hold the command's words).
RUN_BY = {
    "./scripts/run.sh": "readme.RunBuildPackageInstallInACleanClone",
    "./scripts/package.sh": "readme.RunBuildPackageInstallInACleanClone",
    "sudo apt install ./build/": "readme.RunBuildPackageInstallInACleanClone",
    "sudo apt remove boxproj": "readme.RunBuildPackageInstallInACleanClone",
    "boxproj-render": "readme.RunBuildPackageInstallInACleanClone",
    "printf": "readme.RunBuildPackageInstallInACleanClone",
    "cmake -B build": "readme.PackagersBuildInACleanClone",
    "cmake --build build": "readme.PackagersBuildInACleanClone",
    "ctest --test-dir build/ci": "readme.OneTestExamples",
    "build/ci/tests/": "readme.OneTestExamples",
    "./scripts/web.sh": "readme.WebPageServedAsTheReadmeSays",
    "cd build/web": "readme.WebPageServedAsTheReadmeSays",
    "./scripts/test.sh": "script:.ci/run",
    "cmake --preset ci": "script:scripts/test.sh",
    "./scripts/package.sh armhf": "script:scripts/check-package.sh",
    "./scripts/check-package.sh armhf": "script:scripts/test.sh",
}

# Commands the tests cannot run here, each with the reason.
CANNOT_RUN = {
    "sudo apt install ./boxproj_0.1.0_armhf.deb":
        "is typed on a Raspberry Pi after copying the package there; the armhf package is "
        "unpacked and drawn with under qemu-arm by scripts/check-package.sh armhf",
}


class ReadmeError(Exception):
    pass


def readme_commands(path=README):
    """The commands of the README's sh blocks: (line number, text as written, words)."""
    commands = []
    in_block = False
    pending, start = "", 0
    with open(path, encoding="utf-8") as readme:
        for number, line in enumerate(readme, 1):
            stripped = line.rstrip("\n")
            if stripped.startswith("```"):
                in_block = stripped == "```sh" and not in_block
                continue
            if not in_block or (not pending and not stripped.strip()):
                continue
            if not pending:
                start = number
            if stripped.endswith("\\"):
                pending += stripped[:-1].rstrip() + " "
                continue
            text = (pending + stripped).strip()
            pending = ""
            lexer = shlex.shlex(text, posix=True, punctuation_chars=False)
            lexer.whitespace_split = True
            lexer.commenters = "#"
            words = list(lexer)
            # The text without its trailing comment: cut where the words end.
            commands.append((start, without_comment(text), words))
    if not commands:
        raise ReadmeError(f"{path} has no ```sh block")
    return commands


def without_comment(text):
    """The command without a `#` comment that follows it (a # inside quotes stays)."""
    quote = None
    for i, char in enumerate(text):
        if quote:
            if char == quote:
                quote = None
        elif char in "'\"":
            quote = char
        elif char == "#" and (i == 0 or text[i - 1].isspace()):
            return text[:i].rstrip()
    return text


def claimant(words, table):
    """The key of table that is the longest word prefix of words, or None."""
    best = None
    for key in table:
        prefix = shlex.split(key)
        # The last word of a key may be the start of a path ("./build/", "build/ci/tests/").
        if len(prefix) <= len(words) and words[:len(prefix) - 1] == prefix[:-1] and \
                words[len(prefix) - 1].startswith(prefix[-1]) and \
                (best is None or len(prefix) > len(shlex.split(best))):
            best = key
    return best


def ctest_names(ctest_dir):
    listed = subprocess.run(["ctest", "--test-dir", ctest_dir, "-N"], capture_output=True,
                            text=True, check=True).stdout
    return set(re.findall(r"Test\s+#\d+: (\S+)", listed))


def check(ctest_dir):
    problems = []
    used = set()
    for line, text, words in readme_commands():
        key = claimant(words, RUN_BY)
        cannot = text if text in CANNOT_RUN else None
        if cannot:
            used.add(cannot)
        elif key is None:
            problems.append(f"README.md:{line}: no test runs `{text}` (add it to RUN_BY in "
                            f"{os.path.relpath(__file__, ROOT)}, or to CANNOT_RUN with the reason)")
        else:
            used.add(key)
            runner = RUN_BY[key]
            if runner.startswith("script:"):
                script = os.path.join(ROOT, runner[len("script:"):])
                with open(script, encoding="utf-8") as f:
                    body = f.read()
                # The script runs each command of an `a && b` line as written; one of the
                # project's scripts it may call by its path with the arguments it was given.
                for part in text.split("&&"):
                    part = part.strip()
                    program = shlex.split(part)[0].removeprefix("./")
                    if part not in body and not (program.startswith("scripts/") and
                                                 program in body):
                        problems.append(f"README.md:{line}: {runner[7:]} does not run "
                                        f"`{part.strip()}`")
    for key in list(RUN_BY) + list(CANNOT_RUN):
        if key not in used:
            problems.append(f"`{key}` is no longer a README command; remove it from the table")
    if ctest_dir:
        names = ctest_names(ctest_dir)
        for runner in sorted(set(RUN_BY.values())):
            if not runner.startswith("script:") and runner not in names:
                problems.append(f"{runner} runs README commands but is not a test of {ctest_dir}")
    for problem in problems:
        print(problem, file=sys.stderr)
    count = len(readme_commands())
    print(f"{count} README commands, {count - len(problems)} accounted for")
    return 1 if problems else 0


def beginning_with(prefix):
    """The README commands that this key of RUN_BY claims (a longer key takes its own)."""
    if prefix not in RUN_BY:
        raise ReadmeError(f"`{prefix}` is not a key of RUN_BY")
    return [text for _, text, words in readme_commands() if claimant(words, RUN_BY) == prefix]


def get(prefix):
    found = beginning_with(prefix)
    if len(found) != 1:
        raise ReadmeError(f"{len(found)} README commands begin with `{prefix}`, expected one")
    print(found[0])
    return 0


def list_all(prefix):
    found = beginning_with(prefix)
    if not found:
        raise ReadmeError(f"no README command begins with `{prefix}`")
    print("\n".join(found))
    return 0


def main():
    parser = argparse.ArgumentParser()
    sub = parser.add_subparsers(dest="verb", required=True)
    check_parser = sub.add_parser("check")
    check_parser.add_argument("--ctest-dir")
    get_parser = sub.add_parser("get")
    get_parser.add_argument("prefix")
    list_parser = sub.add_parser("list")
    list_parser.add_argument("prefix")
    args = parser.parse_args()
    try:
        if args.verb == "check":
            return check(args.ctest_dir)
        return (get if args.verb == "get" else list_all)(args.prefix)
    except ReadmeError as error:
        print(f"readme_commands.py: {error}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
