#!/usr/bin/env bash
# Renders the program's icon (dist/linux/icons/cartshelf64.svg) into the PNG
# sizes of the hicolor theme, dist/linux/icons/<N>x<N>/cartshelf64.png, which
# the repository keeps. Run it after changing the SVG.
set -euo pipefail
cd "$(dirname "$0")/../dist/linux/icons"
command -v rsvg-convert >/dev/null || bash ../../../scripts/install-deps.sh librsvg2-bin
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "${size}x${size}"
  rsvg-convert -w "$size" -h "$size" cartshelf64.svg -o "${size}x${size}/cartshelf64.png"
done
