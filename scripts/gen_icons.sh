#!/usr/bin/env bash
# Renders the application icon packaging/icons/boxproj.svg into the PNG sizes of the hicolor
# theme, packaging/icons/NxN/boxproj.png. The PNGs are kept in the repository, so building
# needs no SVG renderer; run this after changing the SVG.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
icons=$root/packaging/icons
for size in 16 22 24 32 48 64 128 256; do
    mkdir -p "$icons/${size}x${size}"
    rsvg-convert --width "$size" --height "$size" --output "$icons/${size}x${size}/boxproj.png" \
        "$icons/boxproj.svg"
done
