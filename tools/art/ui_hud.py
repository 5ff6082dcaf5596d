"""Heads-up display pictures, the final panel and the game background."""

import geom as g
from svgdoc import Doc, darker
from ui_parts import WOOD, arrow_arc, glyph_button, leaf_sprig, plate, replay_button, round_button, rounded_rect


def bar(height, flip):
    """A wide strip of dark wood with a leafy edge towards the board; cream and gold text on
    it keeps at least 4.5:1 contrast."""
    d = Doc(1080, height)
    edge = 0 if flip else height
    wood = d.linear([(0, '#7a4a22'), (100, '#5a3314')] if not flip else [(0, '#5a3314'), (100, '#7a4a22')])
    d.add('rect', x=0.0, y=0.0, width=1080.0, height=float(height), fill=wood)
    for y in range(18, height - 10, 26):
        d.shape(g.catmull([(0, y), (360, y + 6), (720, y - 5), (1080, y + 3)], closed=False), closed=False,
                fill='none', stroke='#3e220c', stroke_width=2.0, opacity='0.35')
    trim = [(x, edge + (-1 if not flip else 1) * (10 + 6 * ((x // 60) % 2))) for x in range(0, 1081, 60)]
    d.shape([(0, edge)] + trim + [(1080, edge)], fill='#5aa83a', stroke='#2f6a22', stroke_width=3.0,
            stroke_linejoin='round')
    return d


def hint_button():
    """A light bulb with rays."""
    d = Doc()
    round_button(d, 64, 62, 56, '#f2a81a')
    bulb = g.catmull([(64, 26), (84, 34), (88, 54), (76, 72), (74, 82), (54, 82), (52, 72), (40, 54), (44, 34)])
    d.shape(bulb, fill='#fff6b0', stroke='#8a5a0a', stroke_width=3.0, stroke_linejoin='round')
    d.shape(rounded_rect(52, 82, 24, 14, 4), fill='#c8c8c8', stroke='#5a5a5a', stroke_width=2.5)
    d.add('rect', x=56.0, y=96.0, width=16.0, height=5.0, fill='#5a5a5a')
    d.shape(g.catmull([(56, 72), (58, 56), (64, 62), (70, 56), (72, 72)], closed=False), closed=False,
            fill='none', stroke='#e8901a', stroke_width=2.5)
    for x1, y1, x2, y2 in ((24, 30, 32, 36), (104, 30, 96, 36), (18, 54, 28, 54), (110, 54, 100, 54)):
        d.add('line', x1=float(x1), y1=float(y1), x2=float(x2), y2=float(y2), stroke='#ffffff',
              stroke_width=5.0, stroke_linecap='round')
    return d


def reshuffle_button():
    """Two arrows chasing each other round a circle."""
    d = Doc()
    round_button(d, 64, 62, 56, '#3ab0a0')
    for a0 in (20, 200):
        body, head = arrow_arc(64, 62, 28, a0, a0 + 130, 10, 12)
        for colour, dy in (('#1a5a50', 3), ('#ffffff', 0)):
            d.shape(g.move(body, 0, dy), fill=colour)
            d.shape(g.move(head, 0, dy), fill=colour)
    return d


def exit_button():
    """A small house: back to the menu."""
    house = [(64, 28), (98, 58), (88, 58), (88, 94), (72, 94), (72, 74), (56, 74), (56, 94), (40, 94), (40, 58),
             (30, 58)]
    return glyph_button('#d8503a', '#7a2010', house)


def play_button():
    """A replay arrow: play the level again."""
    return replay_button('#52b043', '#205a18')


def final_panel():
    """A board-like plate with a cream inset for "well done" and the time."""
    d = Doc(800, 560)
    plate(d, 20, 40, 760, 500, 60, WOOD, depth=18)
    d.shape(rounded_rect(70, 110, 660, 330, 36), fill='#fbf2dc', stroke=darker(WOOD, 0.4), stroke_width=4.0)
    d.shape(rounded_rect(90, 124, 620, 60, 24), fill='#ffffff', opacity='0.5')
    for x in (120, 680):
        d.add('circle', cx=float(x), cy=70.0, r=12.0, fill='#ffd23a', stroke='#a0700a', stroke_width=3.0)
    leaf_sprig(d, 60, 60, -50, 70)
    leaf_sprig(d, 740, 60, 50, 70)
    d.add('circle', cx=400.0, cy=40.0, r=34.0, fill='#e8263a', stroke='#8a1020', stroke_width=4.0)
    d.add('ellipse', cx=390.0, cy=30.0, rx=10.0, ry=6.0, fill='#ffffff', opacity='0.6')
    return d


def game_background():
    """A calm, low-contrast backdrop so the tiles read well."""
    d = Doc(900, 1950)
    base = d.linear([(0, '#d6eede'), (100, '#b8dcc6')])
    d.add('rect', x=0.0, y=0.0, width=900.0, height=1950.0, fill=base)
    for row in range(0, 1950, 150):
        for col in range(0, 900, 150):
            x = col + (75 if (row // 150) % 2 else 0)
            d.add('circle', cx=float(x), cy=float(row), r=46.0, fill='#ffffff', opacity='0.12')
    return d


PICTURES = {
    'Hud/bar_top': lambda: bar(160, False),
    'Hud/bar_bottom': lambda: bar(200, True),
    'Hud/btn_hint': hint_button,
    'Hud/btn_reshuffle': reshuffle_button,
    'Hud/btn_exit': exit_button,
    'Hud/btn_play': play_button,
    'Hud/final_panel': final_panel,
    'Game/bg': game_background,
}
