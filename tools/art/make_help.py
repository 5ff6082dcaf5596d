"""Writes the help page's pictures Menu/help_art.png (900 x 1400, upright screens) and
Menu/help_art_wide.png (2000 x 780, landscape screens): the panel, two small boards with a link
line and the button icons, without words. The words are the strings table's
(content/strings/*.json), set over the picture by the menu scene in the boxes each Page gives
(tools/scenes/make_scenes.py reads them), so every language has its help page.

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
# Two small boards of 5 x 3 tiles with a margin of one cell; None is an empty cell.
A, O, G, P, K, S = (recipes_whole.apple, recipes_whole.orange, recipes_cluster.grapes, recipes_whole.pear,
                    recipes_cut.kiwi_slice, recipes_cut.strawberry)
JOINED = ([[A, O, G, A, P], [K, S, O, P, G], [G, P, K, S, O]],
          [(0, 0), (0, -1), (3, -1), (3, 0)])
NOT_JOINED = ([[O, G, P, None, K], [A, S, K, A, G], [P, O, G, S, O]],
              [(0, 1), (-1, 1), (-1, -1), (3, -1), (3, 1)])
BOARD_SIZE = (7, 5)  # cells of a small board with its margin


class Page:
    """One shape of the help page: the picture's size, where its two boards and the icon rows
    lie, and the words over it: strings table id, box (x, y, width, height in picture pixels
    from the top left), text size in picture pixels, colour, alignment; each wraps and shrinks
    to fit."""

    def __init__(self, name, size, cell, boards, marks, icons, words):
        self.name, (self.W, self.H), self.cell = name, size, cell
        self.boards, self.marks, self.icons, self.words = boards, marks, icons, words


def _upright():
    board_top = 350
    icons = (('hint', 50, 780), ('reshuffle', 50, 945), ('clock', 50, 1110))
    words = [
        ('help.title', (60, 46, 780, 84), 60, '#8a4a12', 'center'),
        ('help.rule', (46, 136, 810, 118), 30, '#3a2a22', 'left'),
        ('help.margin', (46, 256, 810, 80), 28, '#2a6a2a', 'left'),
        ('help.joined', (34, board_top + 292, 392, 44), 26, '#2a7a2a', 'center'),
        ('help.not_joined', (474, board_top + 292, 392, 44), 26, '#a82a1a', 'center'),
    ] + [(f'help.{name}', (190, y - 6, 672, 150), 30, '#3a2a22', 'left') for name, _, y in icons] + [
        ('help.close', (60, 1284, 780, 50), 28, '#5e4e40', 'center'),
    ]
    width = BOARD_SIZE[0] * 56
    boards = ((34, board_top), (34 + width + 32, board_top))
    marks = ((34 + width - 20, board_top + 12), (900 - 54, board_top + 12))
    return Page('help_art', (900, 1400), 56, boards, marks, icons, words)


def _wide():
    # Landscape screens: the rules and the two boards on the left, the buttons and the clock on
    # the right, every word large enough to read on a phone held sideways.
    cell, top = 50, 412
    width = BOARD_SIZE[0] * cell
    left = (56 + (924 - 2 * width - 60) / 2, 56 + (924 + 60) / 2)
    icons = (('hint', 1030, 136), ('reshuffle', 1030, 328), ('clock', 1030, 520))
    body = '#3a2a22'
    words = [
        ('help.title', (60, 36, 1880, 80), 58, '#8a4a12', 'center'),
        ('help.rule', (56, 124, 924, 190), 32, body, 'left'),
        ('help.margin', (56, 318, 924, 84), 32, '#2a6a2a', 'left'),
        ('help.joined', (left[0] - 20, top + BOARD_SIZE[1] * cell + 6, width + 40, 80), 32, '#2a7a2a', 'center'),
        ('help.not_joined', (left[1] - 20, top + BOARD_SIZE[1] * cell + 6, width + 40, 80), 32, '#a82a1a',
         'center'),
    ] + [(f'help.{name}', (1160, y - 6, 784, 180), 32, body, 'left') for name, _, y in icons] + [
        ('help.close', (1020, 700, 924, 48), 32, '#5e4e40', 'center'),
    ]
    boards = ((left[0], top), (left[1], top))
    marks = tuple((x + width - 20, top + 12) for x in left)
    return Page('help_art_wide', (2000, 780), cell, boards, marks, icons, words)


UPRIGHT, WIDE = _upright(), _wide()
PAGES = (UPRIGHT, WIDE)


def board(d, x, y, layout, colour, cell):
    tiles, path = layout
    cols, rows = len(tiles[0]), len(tiles)
    d.shape(rounded_rect(x, y, (cols + 2) * cell, (rows + 2) * cell, 18), fill='#e6f2dc', stroke='#b8cca8',
            stroke_width=2.0)
    d.shape(rounded_rect(x + cell - 4, y + cell - 4, cols * cell + 8, rows * cell + 8, 10), fill='#cfe4c0')
    centre = lambda c, r: (x + (c + 1.5) * cell, y + (r + 1.5) * cell)
    for r, row in enumerate(tiles):
        for c, recipe in enumerate(row):
            if recipe:
                face_at(d, recipe, x + (c + 1) * cell + 2, y + (r + 1) * cell + 2, cell - 4)
    line = [centre(c, r) for c, r in path]
    for stroke, width in (('#ffffff', 11.0), (colour, 6.0)):
        d.shape(line, closed=False, fill='none', stroke=stroke, stroke_width=width, stroke_linecap='round',
                stroke_linejoin='round')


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


def panel(page):
    W, H = page.W, page.H
    d = Doc(W, H)
    d.add('rect', x=0.0, y=0.0, width=float(W), height=float(H), fill='#c9803a')
    d.shape(rounded_rect(24, 24, W - 48, H - 48, 40), fill='#fbf6ea', stroke='#8a5a22', stroke_width=4.0)
    for (x, y), (mx, my), layout, colour, ok in zip(page.boards, page.marks, (JOINED, NOT_JOINED),
                                                    ('#3aa03a', '#d83a2a'), (True, False)):
        board(d, x, y, layout, colour, page.cell)
        mark(d, mx, my, ok)
    for name, x, y in page.icons:
        if name == 'clock':
            clock_icon(d, x + 60, y + 50, 46)
        else:
            picture = ui_hud.hint_button() if name == 'hint' else ui_hud.reshuffle_button()
            icon(d, _renamed(picture, name), x, y - 8, 120)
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
        for page in PAGES:
            svg = os.path.join(work, page.name + '.svg')
            panel(page).save(svg)
            target = os.path.join(MENU, page.name + '.png')
            subprocess.run(['rsvg-convert', '-w', str(page.W), '-h', str(page.H), svg, '-o', target], check=True)
            print(target)
    finally:
        shutil.rmtree(work)


if __name__ == '__main__':
    main()
