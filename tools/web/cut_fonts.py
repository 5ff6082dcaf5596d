#!/usr/bin/python3
"""Cuts the browser's fonts to the characters the strings tables use.

    cut_fonts.py CONTENT_DIR OUT_DIR

Reads every CONTENT_DIR/strings/*.json and writes OUT_DIR/DejaVuSans.ttf (every character of
the tables that the Latin font has, Cyrillic included, with printable ASCII for the numbers
and times the code writes) and OUT_DIR/cjk.ttf (the rest, from the CJK font: loaded by the page
only for a Chinese, Japanese or Korean UI). A character neither font has is an error naming it.
Kerning is off in the game and there is no text shaping: the layout tables go too.
"""
import json
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

LATIN = '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf'
CJK = '/usr/share/fonts/truetype/wqy/wqy-microhei.ttc'
ASCII = {chr(c) for c in range(0x20, 0x7F)}


def characters(content):
    chars = set(ASCII)
    for table in sorted((pathlib.Path(content) / 'strings').glob('*.json')):
        for text in json.loads(table.read_text(encoding='utf-8')).values():
            chars.update(c for c in text if c != '\n')
    return chars


def cut(font, chars, out):
    options = subset.Options()
    options.layout_features = []
    options.drop_tables += ['GDEF', 'GPOS', 'GSUB', 'MATH', 'FFTM']
    options.name_IDs = ['*']
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(ord(c) for c in chars))
    subsetter.subset(font)
    font.save(out)


def main():
    if len(sys.argv) != 3:
        sys.exit('usage: cut_fonts.py CONTENT_DIR OUT_DIR')
    content, out = sys.argv[1:]
    pathlib.Path(out).mkdir(parents=True, exist_ok=True)
    chars = characters(content)
    latin = TTFont(LATIN)
    cjk = TTCollection(CJK).fonts[0]
    latin_has, cjk_has = set(latin.getBestCmap()), set(cjk.getBestCmap())
    in_latin = {c for c in chars if ord(c) in latin_has}
    in_cjk = {c for c in chars - in_latin if ord(c) in cjk_has}
    missing = sorted(chars - in_latin - in_cjk)
    if missing:
        sys.exit('cut_fonts: no font has ' + ', '.join(f'U+{ord(c):04X} "{c}"' for c in missing))
    cut(latin, in_latin, str(pathlib.Path(out) / 'DejaVuSans.ttf'))
    cut(cjk, in_cjk, str(pathlib.Path(out) / 'cjk.ttf'))
    print(f'cut_fonts: {len(in_latin)} characters in DejaVuSans.ttf, {len(in_cjk)} in cjk.ttf')


if __name__ == '__main__':
    main()
