"""Pictures drawn on the board: the tile card, the two markers, the particle spark and the glow."""

import math

import geom as g
from svgdoc import Doc
from ui_parts import CREAM, rays, rounded_rect


def tile_card():
    """A rounded light tile with a darker edge below; the face is drawn over its middle."""
    d = Doc()
    d.shape(rounded_rect(4, 7, 120, 120, 16), fill='#8a7a5a', opacity='0.35')
    d.shape(rounded_rect(4, 4, 120, 118, 16), fill='#d9ccae')
    face = d.linear([(0, '#fffdf6'), (60, CREAM), (100, '#f1e8d2')])
    d.shape(rounded_rect(4, 2, 120, 114, 16), fill=face, stroke='#c9b891', stroke_width=2.0)
    d.shape(rounded_rect(10, 6, 108, 20, 10), fill='#ffffff', opacity='0.5')
    return d


def selected_marker():
    """A bright golden frame with a soft glow, open in the middle."""
    d = Doc()
    for width, opacity in ((16.0, '0.18'), (11.0, '0.3')):
        d.shape(rounded_rect(5, 3, 118, 114, 16), fill='none', stroke='#ffd23a', stroke_width=width,
                opacity=opacity)
    d.shape(rounded_rect(5, 3, 118, 114, 16), fill='none', stroke='#ff9a00', stroke_width=6.0)
    d.shape(rounded_rect(5, 3, 118, 114, 16), fill='none', stroke='#fff3a0', stroke_width=2.0)
    return d


def hint_marker():
    """Blue arrows pointing in from the four corners and a ring of dots: clearly not the selection."""
    d = Doc()
    ring = [(64 + 50 * math.sin(a), 60 - 50 * math.cos(a)) for a in [i * math.pi / 10 for i in range(20)]]
    for x, y in ring:
        d.add('circle', cx=float(x), cy=float(y), r=3.6, fill='#1aa0f0', stroke='#ffffff', stroke_width=1.2)
    arrow = [(26, 26), (4, 26), (11, 19), (0, 8), (8, 0), (19, 11), (26, 4)]  # tip inwards
    for corner, rot in (((4, 2), 0), ((124, 2), 90), ((124, 118), 180), ((4, 118), 270)):
        pts = g.move(g.turn(arrow, rot), *corner)
        d.shape(pts, fill='#1aa0f0', stroke='#0a4a8a', stroke_width=2.2, stroke_linejoin='round')
    return d


def spark():
    """A small four-pointed sparkle with a warm halo."""
    d = Doc(64, 64)
    halo = d.radial([(0, '#fff6c0', 0.9), (100, '#ffb020', 0.0)], cx='50%', cy='50%', r='50%')
    d.add('circle', cx=32.0, cy=32.0, r=30.0, fill=halo)
    d.shape(g.star(32, 32, 30, 5, 4, roundness=3.0), fill='#ffffff')
    d.shape(g.star(32, 32, 16, 4, 4, rot=45, roundness=3.0), fill='#fff1a0')
    return d


def glow():
    """Soft golden rays round a bright middle; turns slowly behind the final panel."""
    d = Doc(512, 512)
    fade = d.radial([(0, '#fff4b0', 0.95), (100, '#ffc040', 0.0)], user=(256, 256, 256))
    for ray in rays(256, 256, 20, 250, 16, 0.55):
        d.shape(ray, fill=fade)
    core = d.radial([(0, '#ffffff', 0.9), (100, '#ffe080', 0.0)], cx='50%', cy='50%', r='50%')
    d.add('circle', cx=256.0, cy=256.0, r=150.0, fill=core)
    return d


PICTURES = {
    'Genal/Fc1/tile_card': tile_card,
    'Genal/Fc1/fc1__selected_pic': selected_marker,
    'Genal/Fc1/fc1__hint_pic': hint_marker,
    'Particles/spark': spark,
    'Hud/glow': glow,
}
