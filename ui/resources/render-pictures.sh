#!/usr/bin/env bash
# Renders the cursor, icon, tree, tool-bar and conversation drawings (SVG, the pictures' sources) into the PNG files the player loads.
# Needs rsvg-convert (Debian package librsvg2-bin); run it after changing a drawing, and commit both.
set -euo pipefail
cd "$(dirname "$0")"
command -v rsvg-convert >/dev/null || { echo "rsvg-convert is missing: apt-get install librsvg2-bin" >&2; exit 1; }
for svg in cursors/*.svg; do
  rsvg-convert -w 32 -h 32 "$svg" -o "${svg%.svg}.png"
done
for svg in tree/*.svg; do
  rsvg-convert -w 16 -h 16 "$svg" -o "${svg%.svg}.png"
done
for svg in tools/*.svg; do
  rsvg-convert -w 24 -h 24 "$svg" -o "${svg%.svg}.png"
done
for size in 16 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" icons/zolv.svg -o "icons/zolv-$size.png"
done
for svg in conversation/*.svg; do
  rsvg-convert -w 16 -h 16 "$svg" -o "${svg%.svg}.png"
  rsvg-convert -w 32 -h 32 "$svg" -o "${svg%.svg}@2x.png"
done
