#!/usr/bin/env bash
# Makes the content the browser build packs into its data file, smaller than content/ and
# drawing and sounding the same on a phone: sounds as Ogg Vorbis, pictures' SVG minified,
# PNGs with a 256-colour palette when that keeps them visually the same, the text fonts cut
# to the characters the strings tables use (tools/web/cut_fonts.py), and nothing the browser
# build never reads.
# Usage: tools/web/stage_content.sh OUT     (writes OUT/content, OUT/fonts/DejaVuSans.ttf and
#                                           OUT/fonts/cjk.ttf)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
[ $# -eq 1 ] || { echo "usage: tools/web/stage_content.sh OUT" >&2; exit 2; }
out=$1
# shellcheck source=tools/web/ensure_packages.sh
. "$root/tools/web/ensure_packages.sh"
ensure_packages vorbis-tools pngquant python3-fonttools fonts-dejavu-core fonts-wqy-microhei

# Read by the tests only.
unused=(faces.json)
# Vorbis quality 4 (about 64 kbit/s for these mono clips): the same as the WAV on a phone.
ogg_quality=4

rm -rf "$out"
mkdir -p "$out/fonts"
cp -a "$root/content" "$out/content"
for name in "${unused[@]}"; do rm -f "$out/content/$name"; done

# The game finds a sound as .wav or .ogg under the same resource path.
while IFS= read -r -d '' wav; do
  oggenc -Q -q "$ogg_quality" -o "${wav%.wav}.ogg" "$wav"
  rm "$wav"
done < <(find "$out/content" -name '*.wav' -print0)

node "$root/tools/web/minify_svg.mjs" "$out/content"

# pngquant keeps the original when the palette would show (99) or gain nothing (98).
while IFS= read -r -d '' png; do
  pngquant --quality=85-100 --speed 1 --strip --force --skip-if-larger --output "$png" "$png" ||
    { status=$?; [ "$status" -eq 99 ] || [ "$status" -eq 98 ]; }
done < <(find "$out/content" -name '*.png' -print0)

/usr/bin/python3 "$root/tools/web/cut_fonts.py" "$root/content" "$out/fonts"

node "$root/tools/web/dist_size.mjs" --compare "$root/content" "$out/content"
