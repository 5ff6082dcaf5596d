#!/usr/bin/env bash
# Renders platform/web/icon.svg to the PNG icons the page and its manifest name: 192 and 512 px,
# and a maskable 512 px one whose art sits inside the middle 80 % that every mask keeps.
# Usage: tools/web/make_icons.sh
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
web=$root/platform/web

# shellcheck source=tools/web/ensure_packages.sh
. "$root/tools/web/ensure_packages.sh"
ensure_packages imagemagick

for size in 192 512; do
  convert -background none -density 300 "$web/icon.svg" -resize "${size}x${size}" \
    -strip "PNG32:$web/icon-$size.png"
  echo "icons: $web/icon-$size.png"
done
# The icon's own background is this green, so the widened border joins it seamlessly.
convert -background none -density 300 "$web/icon.svg" -resize 384x384 \
  -background '#2f5d34' -gravity center -extent 512x512 -strip "PNG32:$web/icon-maskable-512.png"
echo "icons: $web/icon-maskable-512.png"
