#!/usr/bin/env bash
# A new user's first steps, as the README shows them, in a clean clone of this checkout's
# committed tree: ./scripts/run.sh without a display (the default box drawn into a PNG), then on
# a private Xvfb until both windows are on the screen, closed again; ./scripts/package.sh and the
# install command; the renderer's examples with the installed boxproj-render, in a scratch
# folder; and the remove command. Every command is taken from the README as written there.
#
# usage: clean_clone_journey.sh SOURCE_DIR
# Installing needs root or sudo without a password; the package must not be installed already
# (the test would replace it and then remove it).
# shellcheck source=../e2e/xvfb_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/xvfb_session.sh"
source_dir=$(cd "$1" && pwd)
readme() { /usr/bin/python3 "$source_dir/tests/readme/readme_commands.py" get "$1"; }

if dpkg-query -W -f='${Status}' boxproj 2>/dev/null | grep -q 'install ok installed'; then
    fail "the package boxproj is installed on this machine; this test installs and removes it"
fi
sudo -n true 2>/dev/null || fail "the install command needs sudo without a password here"

# A user's shell: the test command's choice of build for its own steps (BOXPROJ_PRESET=ci) would
# make package.sh build the ci preset, tests and all, in the clone instead of using the build
# that run.sh made.
unset BOXPROJ_PRESET

clone="$e2e_dir/boxproj"
git clone --quiet --no-hardlinks "$source_dir" "$clone"
cd "$clone"

# The test command's compiler cache, filled by its ci build: the clone's build of the same
# sources with the same flags but -Werror takes their objects from it and stores none
# (scripts/cached-compiler.sh). CMake takes the launcher from the environment when it first
# configures the clone's build.
if [ -n "${BOXPROJ_COMPILER_CACHE:-}" ]; then
    export CMAKE_CXX_COMPILER_LAUNCHER="$source_dir/scripts/cached-compiler.sh;$BOXPROJ_COMPILER_CACHE;$clone"
fi

# Without a display: the default box in a PNG, its path printed, status 1.
run=$(readme ./scripts/run.sh)
status=0
out=$(env -u DISPLAY -u WAYLAND_DISPLAY TMPDIR="$e2e_dir" bash -c "$run" 2>&1) || status=$?
expect_eq "run.sh without a display: exit status" "$status" 1
png=$(grep -o "into [^ ]*\.png" <<<"$out" | cut -d' ' -f2) ||
    fail "run.sh without a display printed no PNG path: $out"
[ "$(file -b "$png" | cut -d, -f1)" = "PNG image data" ] || fail "$png is not a PNG: $out"
echo "run.sh without a display: $(tail -n 1 <<<"$out")"

# On a display: both windows come up; closing the drawing window ends the program with 0.
xvfb_start 1024x768x24
app_start bash -c "$run"
panel=$(find_window 'Control Panel')
drawing=$(find_window 'Parallel Projection of Box')
echo "run.sh on $DISPLAY: the windows Control Panel ($panel) and Parallel Projection of Box ($drawing)"
close_window "$drawing"
app_wait_exit
expect_eq "run.sh on a display: exit status after closing the drawing window" "$app_status" 0

# The package, installed as the README says.
package=$(bash -c "$(readme ./scripts/package.sh)" | tail -n 1)
[ -f "$package" ] || fail "package.sh printed $package, which is not a file"
# The package comes from the build run.sh made: package.sh configures no other build.
trees=$(find build -maxdepth 2 -name build.ninja | sort | tr '\n' ' ')
expect_eq "the build trees after package.sh" "$trees" "build/program/build.ninja "
install=$(readme "sudo apt install ./build/")
# shellcheck disable=SC2064 # the command is fixed now
trap "sudo -n apt-get remove -y -qq boxproj >/dev/null 2>&1 || true; e2e_cleanup" EXIT
DEBIAN_FRONTEND=noninteractive bash -c "$install -y -qq" >/dev/null ||
    fail "'$install' failed"
[ "$(command -v boxproj-render)" = /usr/bin/boxproj-render ] ||
    fail "the installed boxproj-render is not /usr/bin/boxproj-render"

# The renderer's examples, with the installed renderer, in a folder of their own.
mkdir "$e2e_dir/figures"
cd "$e2e_dir/figures"
examples=$(/usr/bin/python3 "$source_dir/tests/readme/readme_commands.py" list boxproj-render)
examples+=$'\n'$(/usr/bin/python3 "$source_dir/tests/readme/readme_commands.py" list printf)
while IFS= read -r example; do
    bash -c "$example" || fail "'$example' failed"
done <<<"$examples"
for made in cube.png cube.svg fig1.pdf fig2.pdf cube.pdf cube.tikz exercise.pdf solution.pdf \
    exercise.png solution.tikz step0.png step15.png; do
    [ -s "$made" ] || fail "the README's examples did not make $made"
done
echo "the renderer's examples made: $(printf '%s ' *)"

cd "$clone"
bash -c "$(readme 'sudo apt remove boxproj') -y -qq" >/dev/null || fail "removing the package failed"
[ ! -e /usr/bin/boxproj-render ] || fail "/usr/bin/boxproj-render is still there after the remove"
echo "installed, used and removed $(basename "$package")"
