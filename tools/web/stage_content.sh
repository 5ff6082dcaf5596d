#!/usr/bin/env bash
# Makes the content the browser build packs into its data file, smaller than content/ and
# drawing and sounding the same on a phone: sounds as Ogg Vorbis, pictures' SVG minified,
# PNGs with a 256-colour palette when that keeps them visually the same, the text font cut
# to the characters the game can draw, and nothing the browser build never reads.
# Usage: tools/web/stage_content.sh OUT     (writes OUT/content and OUT/fonts/DejaVuSans.ttf)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
[ $# -eq 1 ] || { echo "usage: tools/web/stage_content.sh OUT" >&2; exit 2; }
out=$1
# shellcheck source=tools/web/ensure_packages.sh
. "$root/tools/web/ensure_packages.sh"
ensure_packages vorbis-tools pngquant python3-fonttools fonts-dejavu-core

font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
# Read by the tests only.
unused=(faces.json)
# Vorbis quality 4 (about 64 kbit/s for these mono clips): the same as the WAV on a phone.
ogg_quality=4
# Latin letters and punctuation, arrows, ticks: what the game's texts use, with room to grow.
font_characters='U+0020-007E,U+00A0-00FF,U+0152-0153,U+0178,U+2010-2027,U+2030-203A,U+20AC,'\
'U+2122,U+2190-2193,U+2212,U+25B6,U+25C0,U+2713,U+2715'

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

# Kerning is off in the game and there is no text shaping: the layout tables go too.
/usr/bin/python3 -m fontTools.subset "$font" --unicodes="$font_characters" --layout-features='' \
  --drop-tables+=GDEF,GPOS,GSUB,MATH,FFTM --output-file="$out/fonts/DejaVuSans.ttf" 2>/dev/null

node "$root/tools/web/dist_size.mjs" --compare "$root/content" "$out/content"
