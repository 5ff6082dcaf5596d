#!/usr/bin/env bash
# Renders platform/web/icon.svg to the PNG icons the page and its manifest name.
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
