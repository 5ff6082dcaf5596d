#!/usr/bin/env bash
# Renders platform/web/icon.svg to the PNG icons the page and its manifest name.
# Usage: tools/web/make_icons.sh
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
web=$root/platform/web

if ! dpkg-query -W -f='${Status}' imagemagick 2>/dev/null | grep -q 'install ok installed'; then
  echo "icons: installing imagemagick"
  if [ "$(id -u)" -eq 0 ]; then apt-get install -y imagemagick >/dev/null; else sudo apt-get install -y imagemagick >/dev/null; fi
fi

for size in 192 512; do
  convert -background none -density 300 "$web/icon.svg" -resize "${size}x${size}" \
    -strip "PNG32:$web/icon-$size.png"
  echo "icons: $web/icon-$size.png"
done
