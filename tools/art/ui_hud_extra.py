"""Heads-up labels and the pictures of the end, pause and first-play panels: the tile and
crown icons, the count badge, the rounded caption plate, the next, share and resume buttons, the
pause panel and the guiding hand."""

import geom as g
from svgdoc import Doc
from ui_parts import WOOD, glyph_button, plate, replay_button, round_button, rounded_rect


def tile_icon():
    """A small cream tile with a red fruit dot: the tiles-left count."""
    d = Doc(64, 64)
    d.shape(rounded_rect(12, 8, 40, 48, 8), fill='#8a5a2a')
    d.shape(rounded_rect(10, 6, 40, 46, 8), fill='#fbf2dc', stroke='#5a3314', stroke_width=3.0)
    d.add('circle', cx=30.0, cy=31.0, r=11.0, fill='#e8263a', stroke='#8a1020', stroke_width=2.0)
    d.shape([(30, 20), (36, 12), (38, 16)], fill='#4caf3a')
    return d


def crown_icon():
    """A gold crown: the best time."""
    d = Doc(64, 64)
    crown = [(8, 22), (20, 34), (32, 12), (44, 34), (56, 22), (52, 50), (12, 50)]
    d.shape(g.move(crown, 0, 3), fill='#7a4a0a')
    d.shape(crown, fill='#ffd23a', stroke='#7a4a0a', stroke_width=3.0, stroke_linejoin='round')
    for x, y in ((8, 22), (32, 12), (56, 22)):
        d.add('circle', cx=float(x), cy=float(y), r=4.5, fill='#ffef9a', stroke='#7a4a0a', stroke_width=2.0)
    return d


def badge():
    """A round dark-red badge with a darker rim: a cream count on it reads at over 4.5:1."""
    d = Doc(64, 64)
    d.add('circle', cx=32.0, cy=33.5, r=30.0, fill='#3a0804')
    d.add('circle', cx=32.0, cy=32.0, r=28.5, fill='#961c12', stroke='#4a0c06', stroke_width=3.0)
    return d


def caption_plate():
    """A rounded dark plate under a button's caption, inside the panel."""
    d = Doc(240, 80)
    d.shape(rounded_rect(2, 4, 236, 74, 34), fill='#1e0e04', opacity='0.5')
    d.shape(rounded_rect(2, 2, 236, 72, 34), fill='#3e220c', stroke='#7a4a22', stroke_width=3.0)
    return d


def next_button():
    """An arrow to the right: the next level."""
    return glyph_button('#3a8ad8', '#163a6a', [(36, 52), (66, 52), (66, 34), (96, 62), (66, 90), (66, 72), (36, 72)])


def share_button():
    """Three linked dots on purple: send the board to a friend."""
    d = Doc()
    round_button(d, 64, 62, 56, '#9a4ad0')
    dots = ((84, 38), (42, 62), (84, 86))
    for colour, dy, width, r in (('#3a1660', 3, 10.0, 13.0), ('#ffffff', 0, 7.0, 11.0)):
        for (x1, y1), (x2, y2) in ((dots[0], dots[1]), (dots[1], dots[2])):
            d.add('line', x1=float(x1), y1=float(y1 + dy), x2=float(x2), y2=float(y2 + dy),
                  stroke=colour, stroke_width=width, stroke_linecap='round')
        for x, y in dots:
            d.add('circle', cx=float(x), cy=float(y + dy), r=r, fill=colour)
    return d


def resume_button():
    """A play triangle: go on with the level."""
    return glyph_button('#52b043', '#205a18', [(50, 34), (92, 62), (50, 90)])


def restart_button():
    """A replay arrow on orange: the level from the start."""
    return replay_button('#e8901a', '#6a3a08')


def pause_panel():
    """A wooden plate with a cream inset, like the final panel's, without its ornaments."""
    d = Doc(800, 560)
    plate(d, 20, 40, 760, 500, 60, WOOD, depth=18)
    d.shape(rounded_rect(70, 90, 660, 380, 36), fill='#fbf2dc', stroke='#7a4a22', stroke_width=4.0)
    return d


def hand():
    """A pointing hand (the finger tip at the top left corner's middle) with a dark rim."""
    d = Doc(128, 128)
    finger = [(30, 8), (42, 10), (46, 52), (60, 50), (74, 54), (88, 58), (102, 66), (108, 92), (96, 122),
              (54, 124), (34, 100), (20, 74), (24, 62), (34, 66), (30, 14)]
    shape = g.catmull(finger, samples=6)
    d.shape(g.move(shape, 3, 4), fill='#2a1a10', opacity='0.4')
    d.shape(shape, fill='#ffffff', stroke='#3a2a22', stroke_width=5.0, stroke_linejoin='round')
    return d


def ring():
    """A bright ring with a dark edge: where the hand taps."""
    d = Doc(128, 128)
    d.add('circle', cx=64.0, cy=64.0, r=54.0, fill='none', stroke='#3a2a22', stroke_width=14.0)
    d.add('circle', cx=64.0, cy=64.0, r=54.0, fill='none', stroke='#fff27a', stroke_width=8.0)
    return d


PICTURES = {
    'Hud/icon_tile': tile_icon,
    'Hud/icon_crown': crown_icon,
    'Hud/badge': badge,
    'Hud/caption_plate': caption_plate,
    'Hud/btn_next': next_button,
    'Hud/btn_resume': resume_button,
    'Hud/btn_share': share_button,
    'Hud/btn_restart': restart_button,
    'Hud/pause_panel': pause_panel,
    'Hud/hand': hand,
    'Hud/ring': ring,
}
