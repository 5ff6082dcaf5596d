#!/bin/sh
# Renders a contact sheet per fruit style into build/contact_sheet_style<N>.png:
# every face of the style's table, drawn on the tile card at 120 and at 40 pixels, with its name.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
res="$root/content/resources"
out="$root/build"
if ! command -v rsvg-convert >/dev/null || ! command -v montage >/dev/null; then
    apt-get install -y librsvg2-bin imagemagick
fi
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

card="$res/Genal/Fc1/tile_card.svg"
for size in 40 120; do
    if [ -f "$card" ]; then
        rsvg-convert -w $size -h $size "$card" -o "$work/card$size.png"
    else
        convert -size ${size}x$size xc:'#fbf6ea' "$work/card$size.png"
    fi
done

for style in 0 1 2; do
    folder=Fruit0
    [ $style = 1 ] && folder=Fruit1
    set --
    for name in $(python3 -c 'import json,sys; print("\n".join(json.load(open(sys.argv[1]))["style" + sys.argv[2]]))' \
                  "$root/content/faces.json" $style); do
        for size in 40 120; do
            rsvg-convert -w $size -h $size "$res/CellsSprite/$folder/$name.svg" -o "$work/face.png"
            convert "$work/card$size.png" "$work/face.png" -composite "$work/$name-$size.png"
        done
        convert "$work/$name-120.png" "$work/$name-40.png" -background '#d8d2c4' -gravity south -splice 0x0 \
            +append "$work/$name.png"
        set -- "$@" -label "$name" "$work/$name.png"
    done
    montage "$@" -font DejaVu-Sans -pointsize 13 -tile 6x -geometry +8+8 -background '#d8d2c4' \
        "$out/contact_sheet_style$style.png"
    echo "$out/contact_sheet_style$style.png"
done
