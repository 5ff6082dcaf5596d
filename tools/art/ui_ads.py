"""The house adverts: pictures that promote the game itself (no letters)."""

import recipes_cluster
import recipes_cut
import recipes_whole
from painters import GlossyPainter
from svgdoc import Doc
from ui_menu import orchard_background
from ui_parts import plate, round_button, rounded_rect


def face_at(d, recipe, x, y, size, card=True):
    """A fruit face of `size` pixels with its top left at (x, y), on a tile card if asked."""
    if card:
        d.shape(rounded_rect(x, y + size * 0.05, size, size, size * 0.14), fill='#b8a47a')
        d.shape(rounded_rect(x, y, size, size * 0.95, size * 0.14), fill='#fbf6ea', stroke='#c9b891',
                stroke_width=max(1.0, size / 60))
    d.group(f'translate({x} {y}) scale({size / 128:.4f})')
    recipe(GlossyPainter(d))
    d.end_group()


def play_triangle(d, cx, cy, r):
    d.shape([(cx - r * 0.35, cy - r * 0.5), (cx + r * 0.55, cy), (cx - r * 0.35, cy + r * 0.5)], fill='#ffffff',
            stroke='#205a18', stroke_width=max(2.0, r * 0.06), stroke_linejoin='round')


def link(d, pts, width):
    for colour, w in (('#ffffff', width * 1.8), ('#ff8a1a', width)):
        d.shape(pts, closed=False, fill='none', stroke=colour, stroke_width=float(w), stroke_linecap='round',
                stroke_linejoin='round')


def banner():
    """320 x 50 shape: two linked apples, a few fruits, a play button."""
    d = Doc(640, 100)
    plate(d, 0, 0, 640, 100, 20, '#52b043', depth=6)
    link(d, [(60, 46), (60, 14), (190, 14), (190, 46)], 5)
    face_at(d, recipes_whole.apple, 24, 22, 72)
    face_at(d, recipes_whole.apple, 154, 22, 72)
    for i, recipe in enumerate((recipes_cut.watermelon_slice, recipes_whole.orange, recipes_cluster.grapes)):
        face_at(d, recipe, 262 + i * 82, 12, 72, card=False)
    round_button(d, 582, 48, 40, '#ff9a1a')
    play_triangle(d, 584, 48, 40)
    return d


def interstitial():
    """Portrait full screen: a little board with a linked pair and a big play button."""
    d = orchard_background(900, 1600, hills=True)
    plate(d, 90, 260, 720, 760, 60, '#c9803a', depth=20)
    d.shape(rounded_rect(130, 300, 640, 660, 40), fill='#e6f2dc', stroke='#8a5a22', stroke_width=4.0)
    board = [[recipes_whole.apple, recipes_cluster.grapes, recipes_whole.orange],
             [recipes_cut.watermelon_slice, None, recipes_whole.pear],
             [recipes_whole.apple, recipes_cut.strawberry, recipes_cut.kiwi_slice]]
    size, gap, x0, y0 = 170, 30, 175, 345
    centre = lambda c, r: (x0 + c * (size + gap) + size / 2, y0 + r * (size + gap) + size / 2)
    # The two apples join round the left margin: two turns, only empty cells.
    margin = x0 - 22
    for r, row in enumerate(board):
        for c, recipe in enumerate(row):
            if recipe:
                face_at(d, recipe, x0 + c * (size + gap), y0 + r * (size + gap), size)
    link(d, [centre(0, 0), (margin, centre(0, 0)[1]), (margin, centre(0, 2)[1]), centre(0, 2)], 12)
    round_button(d, 450, 1240, 150, '#ff9a1a')
    play_triangle(d, 456, 1240, 150)
    return d


def close_button():
    d = Doc(64, 64)
    d.add('circle', cx=32.0, cy=32.0, r=30.0, fill='#2a2a2a', opacity='0.85', stroke='#ffffff', stroke_width=3.0)
    for a, b in (((21, 21), (43, 43)), ((43, 21), (21, 43))):
        d.add('line', x1=float(a[0]), y1=float(a[1]), x2=float(b[0]), y2=float(b[1]), stroke='#ffffff',
              stroke_width=6.0, stroke_linecap='round')
    return d


PICTURES = {
    'Ads/banner': banner,
    'Ads/interstitial': interstitial,
    'Ads/close': close_button,
}
