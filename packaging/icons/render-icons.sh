#!/usr/bin/env bash
# Renders the application icon's PNGs from linkload.svg into the hicolor tree and copies the SVG
# there as the scalable icon. Run it after changing linkload.svg and commit what it writes.
# Needs rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "hicolor/${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" linkload.svg -o "hicolor/${size}x${size}/apps/linkload.png"
done
mkdir -p hicolor/scalable/apps
cp linkload.svg hicolor/scalable/apps/linkload.svg
