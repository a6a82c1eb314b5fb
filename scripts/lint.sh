#!/usr/bin/env bash
# Format and lint gate:
# 1. every C++ source under src/, tests/ and bench/ must be exactly as clang-format (.clang-format)
#    writes it;
# 2. shellcheck (with -x, following sourced files; .shellcheckrc) finds nothing in any shell
#    script: every *.sh and every file whose first line names bash or sh;
# 3. the generated tables are what their scripts write: src/engine/core/powers_of_ten.h
#    (scripts/gen_powers_of_ten.py), src/engine/figure/label_font_metrics.h
#    (scripts/gen_label_font_metrics.py, from the installed DejaVu Sans) and
#    src/engine/start/default_texts.h (scripts/gen_default_texts.py, from the panel's layout);
# 4. the engine (src/engine) includes no toolkit header, and its layers include one way only,
#    core <- start <- figure <- session (scripts/check_engine_layers.py);
# 5. clang-tidy, with the checks chosen in .clang-tidy, finds nothing in src/ (the project's
#    headers included), on both cores; the web page's bindings as the web build compiles them.
#
#   scripts/lint.sh
#
# clang-tidy reads the compile_commands.json of a build and the headers that uic generates there,
# so that build is made first (nothing to do when it is up to date): the preset named by
# BOXPROJ_PRESET, "default" when it is not set.
# Fails (non-zero) on the first step that finds anything, and says what to run to fix format.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    # Tracked and new files alike, but not what .gitignore leaves out (build trees).
    mapfile -t files < <(git ls-files --cached --others --exclude-standard)
else
    mapfile -t files < <(find . -path ./build -prune -o -type f -print | sed 's|^\./||' | sort)
fi
sources=()
scripts=()
for f in "${files[@]}"; do
    [ -f "$f" ] || continue
    if [[ $f =~ ^(src|tests|bench)/.*\.(cpp|h)$ ]]; then
        sources+=("$f")
    elif [[ $f == *.sh ]] || head -n 1 "$f" | grep -qE '^#!.*\b(ba)?sh\b'; then
        scripts+=("$f")
    fi
done
if [ ${#sources[@]} -eq 0 ]; then
    echo "lint.sh: no sources found under src/ tests/ bench/" >&2
    exit 1
fi

echo "=== clang-format: ${#sources[@]} files"
if ! clang-format --dry-run --Werror "${sources[@]}"; then
    echo "lint.sh: files differ from clang-format's output; fix with: clang-format -i FILE..." >&2
    exit 1
fi

echo "=== shellcheck: ${#scripts[@]} scripts"
if ! shellcheck -x "${scripts[@]}"; then
    echo "lint.sh: shellcheck found the problems above" >&2
    exit 1
fi

echo "=== generated tables"
python3 scripts/gen_powers_of_ten.py --check
python3 scripts/gen_label_font_metrics.py --check
python3 scripts/gen_default_texts.py --check

echo "=== engine layers and toolkit headers"
if ! python3 scripts/check_engine_layers.py; then
    echo "lint.sh: the engine includes what it must not (above)" >&2
    exit 1
fi

preset=${BOXPROJ_PRESET:-default}
if ! build_log=$("$root/scripts/build.sh" "$preset" 2>&1); then
    echo "$build_log" >&2
    echo "lint.sh: the $preset build failed; clang-tidy needs it" >&2
    exit 1
fi

mapfile -t units < <(printf '%s\n' "${sources[@]}" | grep -E '^src/.*\.cpp$' | grep -v '^src/web/')
echo "=== clang-tidy: ${#units[@]} files of src/"
# One file per run, two runs at a time. The "N warnings generated" lines count what the
# checks saw in the toolkit's and the system's headers, which are not reported.
if ! printf '%s\n' "${units[@]}" |
    xargs -P 2 -n 1 clang-tidy -p "build/$preset" --quiet 2> >(grep -v -E '^[0-9]+ warnings? generated\.$' >&2); then
    echo "lint.sh: clang-tidy found the problems above" >&2
    exit 1
fi
# The web page's bindings build only for WebAssembly: their compile commands are the web
# build's, and clang-tidy is told the target and the system headers that emscripten's compiler
# adds by itself.
mapfile -t web_units < <(printf '%s\n' "${sources[@]}" | grep -E '^src/web/.*\.cpp$')
echo "=== clang-tidy: ${#web_units[@]} files of src/web, as the web build compiles them"
"$root/scripts/web.sh" >/dev/null
if ! printf '%s\n' "${web_units[@]}" |
    xargs -n 1 clang-tidy -p build/web-build --quiet --extra-arg=--target=wasm32-unknown-emscripten \
        --extra-arg=--sysroot=/usr/share/emscripten/cache/sysroot --extra-arg=-D__EMSCRIPTEN__ \
        2> >(grep -v -E '^[0-9]+ warnings? generated\.$' >&2); then
    echo "lint.sh: clang-tidy found the problems above" >&2
    exit 1
fi
echo "=== lint: clean"
