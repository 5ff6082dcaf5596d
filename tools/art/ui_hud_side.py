"""The heads-up display's side panels for landscape screens: upright strips of the bars' dark
wood, the grain running down them and the leafy edge along the side towards the board."""

import geom as g
from svgdoc import Doc

WIDTH, HEIGHT = 330, 1300


def side_panel(edge_on_right):
    d = Doc(WIDTH, HEIGHT)
    light, dark = '#7a4a22', '#5a3314'
    # Lighter towards the board, as the bars are.
    wood = d.linear([(0, dark), (100, light)] if edge_on_right else [(0, light), (100, dark)],
                    x2='100%', y2='0%')
    d.add('rect', x=0.0, y=0.0, width=float(WIDTH), height=float(HEIGHT), fill=wood)
    for x in range(20, WIDTH - 24, 26):
        d.shape(g.catmull([(x, 0), (x + 6, 430), (x - 5, 870), (x + 3, HEIGHT)], closed=False),
                closed=False, fill='none', stroke='#3e220c', stroke_width=2.0, opacity='0.35')
    edge = WIDTH if edge_on_right else 0
    inward = -1 if edge_on_right else 1
    trim = [(edge + inward * (10 + 6 * ((y // 60) % 2)), y) for y in range(0, HEIGHT + 1, 60)]
    d.shape([(edge, 0)] + trim + [(edge, HEIGHT)], fill='#5aa83a', stroke='#2f6a22',
            stroke_width=3.0, stroke_linejoin='round')
    return d


PICTURES = {
    'Hud/panel_left': lambda: side_panel(True),
    'Hud/panel_right': lambda: side_panel(False),
}
