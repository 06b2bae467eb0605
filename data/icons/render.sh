#!/usr/bin/env bash
# Renders the application icon's PNG sizes from varnel.svg (needs
# rsvg-convert from librsvg2-bin).  The PNGs are kept in the repository so
# that building needs no SVG renderer.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" varnel.svg -o "varnel-$size.png"
done
