"""Writes the help page's picture Menu/help_art.png (900 x 1400): the panel, two small boards
with a link line and the button icons, without words. The words are the strings table's
(content/strings/*.json), set over the picture by the menu scene in the boxes WORDS gives
(tools/scenes/make_scenes.py reads it), so every language has its help page.

The shapes are an SVG drawn here and rasterised with rsvg-convert. Installs the tools if
missing.
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import recipes_cluster  # noqa: E402
import recipes_cut  # noqa: E402
import recipes_whole  # noqa: E402
import ui_hud  # noqa: E402
from svgdoc import Doc  # noqa: E402
from ui_ads import face_at  # noqa: E402
from ui_parts import rounded_rect  # noqa: E402

MENU = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..', 'content', 'resources', 'Menu'))
W, H = 900, 1400
BOARD_TOP = 350
CELL = 56
# Two small boards of 5 x 3 tiles with a margin of one cell; None is an empty cell.
A, O, G, P, K, S = (recipes_whole.apple, recipes_whole.orange, recipes_cluster.grapes, recipes_whole.pear,
                    recipes_cut.kiwi_slice, recipes_cut.strawberry)
JOINED = ([[A, O, G, A, P], [K, S, O, P, G], [G, P, K, S, O]],
          [(0, 0), (0, -1), (3, -1), (3, 0)])
NOT_JOINED = ([[O, G, P, None, K], [A, S, K, A, G], [P, O, G, S, O]],
              [(0, 1), (-1, 1), (-1, -1), (3, -1), (3, 1)])


def board(d, x, y, layout, colour):
    tiles, path = layout
    cols, rows = len(tiles[0]), len(tiles)
    d.shape(rounded_rect(x, y, (cols + 2) * CELL, (rows + 2) * CELL, 18), fill='#e6f2dc', stroke='#b8cca8',
            stroke_width=2.0)
    d.shape(rounded_rect(x + CELL - 4, y + CELL - 4, cols * CELL + 8, rows * CELL + 8, 10), fill='#cfe4c0')
    centre = lambda c, r: (x + (c + 1.5) * CELL, y + (r + 1.5) * CELL)
    for r, row in enumerate(tiles):
        for c, recipe in enumerate(row):
            if recipe:
                face_at(d, recipe, x + (c + 1) * CELL + 2, y + (r + 1) * CELL + 2, CELL - 4)
    line = [centre(c, r) for c, r in path]
    for stroke, width in (('#ffffff', 11.0), (colour, 6.0)):
        d.shape(line, closed=False, fill='none', stroke=stroke, stroke_width=width, stroke_linecap='round',
                stroke_linejoin='round')
    return (cols + 2) * CELL


def mark(d, cx, cy, ok):
    d.add('circle', cx=float(cx), cy=float(cy), r=22.0, fill='#3aa03a' if ok else '#d83a2a', stroke='#ffffff',
          stroke_width=3.0)
    if ok:
        d.shape([(cx - 11, cy), (cx - 3, cy + 9), (cx + 12, cy - 9)], closed=False, fill='none',
                stroke='#ffffff', stroke_width=6.0, stroke_linecap='round', stroke_linejoin='round')
    else:
        for a, b in (((-9, -9), (9, 9)), ((9, -9), (-9, 9))):
            d.add('line', x1=float(cx + a[0]), y1=float(cy + a[1]), x2=float(cx + b[0]), y2=float(cy + b[1]),
                  stroke='#ffffff', stroke_width=6.0, stroke_linecap='round')


def clock_icon(d, cx, cy, r):
    d.add('circle', cx=float(cx), cy=float(cy), r=float(r), fill='#ffffff', stroke='#3a6ab0',
          stroke_width=float(r * 0.16))
    d.shape([(cx, cy - r * 0.62), (cx, cy), (cx + r * 0.45, cy + r * 0.25)], closed=False, fill='none',
            stroke='#3a2a22', stroke_width=float(r * 0.13), stroke_linecap='round', stroke_linejoin='round')


def icon(d, picture, x, y, size):
    d.group(f'translate({x} {y}) scale({size / 128:.4f})')
    d.items.extend(picture.items)
    d.defs.extend(picture.defs)
    d.end_group()


ICON_ROWS = (('hint', 780), ('reshuffle', 945), ('clock', 1110))

# The words over the picture: strings table id, box (x, y, width, height in picture pixels from
# the top left), text size in picture pixels, colour, alignment; each wraps and shrinks to fit.
WORDS = [
    ('help.title', (60, 46, 780, 84), 60, '#8a4a12', 'center'),
    ('help.rule', (46, 136, 810, 118), 30, '#3a2a22', 'left'),
    ('help.margin', (46, 256, 810, 80), 28, '#2a6a2a', 'left'),
    ('help.joined', (34, BOARD_TOP + 292, 392, 44), 26, '#2a7a2a', 'center'),
    ('help.not_joined', (474, BOARD_TOP + 292, 392, 44), 26, '#a82a1a', 'center'),
] + [(f'help.{name}', (190, y - 6, 672, 150), 30, '#3a2a22', 'left') for name, y in ICON_ROWS] + [
    ('help.close', (60, 1284, 780, 50), 28, '#5e4e40', 'center'),
]


def panel():
    d = Doc(W, H)
    d.add('rect', x=0.0, y=0.0, width=float(W), height=float(H), fill='#c9803a')
    d.shape(rounded_rect(24, 24, W - 48, H - 48, 40), fill='#fbf6ea', stroke='#8a5a22', stroke_width=4.0)
    width = board(d, 34, BOARD_TOP, JOINED, '#3aa03a')
    mark(d, 34 + width - 20, BOARD_TOP + 12, True)
    board(d, 34 + width + 32, BOARD_TOP, NOT_JOINED, '#d83a2a')
    mark(d, W - 54, BOARD_TOP + 12, False)
    for name, y in ICON_ROWS:
        if name == 'clock':
            clock_icon(d, 110, y + 50, 46)
        else:
            picture = ui_hud.hint_button() if name == 'hint' else ui_hud.reshuffle_button()
            icon(d, _renamed(picture, name), 50, y - 8, 120)
    return d


def _renamed(picture, prefix):
    """The same picture with gradient ids that cannot clash with the panel's own."""
    for i, text in enumerate(picture.defs):
        picture.defs[i] = text.replace('id="', f'id="{prefix}')
    picture.items = [item.replace('url(#', f'url(#{prefix}') for item in picture.items]
    return picture


def need(tool, package):
    if shutil.which(tool) is None:
        subprocess.run(['apt-get', 'install', '-y', package], check=True)


def main():
    need('rsvg-convert', 'librsvg2-bin')
    work = tempfile.mkdtemp()
    try:
        panel().save(os.path.join(work, 'panel.svg'))
        target = os.path.join(MENU, 'help_art.png')
        subprocess.run(['rsvg-convert', '-w', str(W), '-h', str(H), os.path.join(work, 'panel.svg'), '-o',
                        target], check=True)
        print(target)
    finally:
        shutil.rmtree(work)


if __name__ == '__main__':
    main()
