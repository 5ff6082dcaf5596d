"""Menu pictures: background, title plate, buttons."""

import math

import geom as g
import recipes_cut
import recipes_whole
from painters import FlatPainter, GlossyPainter
from svgdoc import Doc, darker
from ui_parts import WOOD, leaf_sprig, plate, question_mark, round_button, rounded_rect

SKY_TOP, SKY_LOW = '#8fd4f4', '#e6f7ef'


def orchard_background(w=900, h=1950, hills=True):
    """Sky to meadow in horizontal bands, so any crop or stretch keeps its look."""
    d = Doc(w, h)
    sky = d.linear([(0, SKY_TOP), (55, SKY_LOW), (100, '#d9f0c0')])
    d.add('rect', x=0.0, y=0.0, width=float(w), height=float(h), fill=sky)
    sun = d.radial([(0, '#fffbe0', 0.95), (100, '#fff2a0', 0.0)], cx='50%', cy='50%', r='50%')
    d.add('circle', cx=w * 0.78, cy=h * 0.1, r=w * 0.32, fill=sun)
    for cx, cy, s in ((0.2, 0.08, 1.0), (0.6, 0.2, 0.8), (0.1, 0.3, 0.7)):
        for dx, dy, r in ((0, 0, 60), (60, -20, 70), (120, 0, 55), (60, 20, 60)):
            d.add('circle', cx=w * cx + dx * s, cy=h * cy + dy * s, r=r * s, fill='#ffffff', opacity='0.7')
    if hills:
        for top, colour, phase in ((0.72, '#b7e08a', 0.0), (0.8, '#98d06a', 1.3), (0.88, '#7cbf52', 2.2)):
            ridge = [(x, h * top + 40 * math.sin(x / w * 5 + phase)) for x in range(0, w + 1, 30)]
            d.shape(ridge + [(w, h), (0, h)], fill=colour)
        for x, y in ((0.15, 0.86), (0.5, 0.9), (0.83, 0.84), (0.32, 0.95), (0.7, 0.97)):
            d.add('circle', cx=w * x, cy=h * y, r=14.0, fill='#ff6a4a', opacity='0.8')
            d.add('circle', cx=w * x + 20, cy=h * y + 8, r=11.0, fill='#ffd23a', opacity='0.8')
    return d


def title_plate():
    """A wide wooden banner with ribbon tails and leaves; the title label sits on it."""
    d = Doc(640, 220)
    for side in (1, -1):
        x0 = 320 + side * 250
        tail = [(x0, 60), (x0 + side * 70, 70), (x0 + side * 45, 120), (x0 + side * 70, 170), (x0, 160)]
        d.shape(tail, fill=darker(WOOD, 0.25), stroke=darker(WOOD, 0.55), stroke_width=4.0,
                stroke_linejoin='round')
    plate(d, 50, 30, 540, 160, 40, WOOD, depth=14)
    d.shape(g.catmull([(80, 50), (320, 40), (560, 50)], closed=False), closed=False, fill='none',
            stroke='#ffffff', stroke_width=3.0, opacity='0.35')
    leaf_sprig(d, 70, 40, -60, 60)
    leaf_sprig(d, 570, 40, 60, 60)
    d.add('circle', cx=86.0, cy=52.0, r=16.0, fill='#e8263a', stroke='#8a1020', stroke_width=3.0)
    d.add('circle', cx=556.0, cy=52.0, r=16.0, fill='#ff9a1a', stroke='#a05a10', stroke_width=3.0)
    return d


def plain_button():
    d = Doc(480, 140)
    plate(d, 6, 6, 468, 128, 40, '#52b043', depth=12)
    return d


def speaker(d, on):
    body = [(34, 52), (50, 52), (70, 34), (70, 94), (50, 76), (34, 76)]
    d.shape(body, fill='#ffffff', stroke='#2a5a2a', stroke_width=3.0, stroke_linejoin='round')
    if on:
        for r in (14, 26):
            d.shape(g.arc(72, 64, r, 45, 135, 12), closed=False, fill='none', stroke='#ffffff',
                    stroke_width=6.0, stroke_linecap='round')
    else:
        for a, b in (((80, 50), (102, 78)), ((102, 50), (80, 78))):
            d.add('line', x1=float(a[0]), y1=float(a[1]), x2=float(b[0]), y2=float(b[1]), stroke='#ffffff',
                  stroke_width=8.0, stroke_linecap='round')


def sound_button(on):
    d = Doc()
    round_button(d, 64, 62, 56, '#52b043' if on else '#a0a0a0')
    speaker(d, on)
    return d


def fruit_button(style):
    """A round plate showing a fruit of the style: glossy, flat badge, glossy cut variant."""
    d = Doc()
    round_button(d, 64, 62, 58, '#ffe2a8')
    d.group('translate(64 62) scale(0.78) translate(-64 -64)')
    if style == 1:
        painter = FlatPainter(d)
        painter.begin('#e4f4fa')
        recipes_whole.apple(painter)
        painter.finish()
    else:
        painter = GlossyPainter(d)
        (recipes_whole.apple if style == 0 else recipes_cut.kiwi_slice)(painter)
    d.end_group()
    return d


def help_button():
    d = Doc()
    round_button(d, 64, 62, 56, '#3a9ae0')
    question_mark(d, 64, 60, 70)
    return d


def daily_button():
    """A calendar leaf on gold: today's board."""
    d = Doc()
    round_button(d, 64, 62, 56, '#e8a21a')
    d.shape(rounded_rect(34, 36, 60, 56, 8), fill='#6a3a08', opacity='0.5')
    d.shape(rounded_rect(33, 33, 60, 56, 8), fill='#ffffff', stroke='#6a3a08', stroke_width=2.5)
    d.shape(rounded_rect(33, 33, 60, 17, 8), fill='#e0302a')
    for x in (47.0, 79.0):
        d.add('circle', cx=x, cy=33.0, r=4.5, fill='#6a3a08')
    for row in range(2):
        for col in range(3):
            d.add('rect', x=41.0 + 16 * col, y=57.0 + 13 * row, width=10.0, height=8.0, fill='#c87a1a')
    return d


PICTURES = {
    'Menu/bg': orchard_background,
    'Menu/title': title_plate,
    'Menu/btn_plain': plain_button,
    'Menu/btn_daily': daily_button,
    'Menu/btn_sound_on': lambda: sound_button(True),
    'Menu/btn_sound_off': lambda: sound_button(False),
    'Menu/btn_fruit0': lambda: fruit_button(0),
    'Menu/btn_fruit1': lambda: fruit_button(1),
    'Menu/btn_fruit2': lambda: fruit_button(2),
    'Menu/btn_help': help_button,
}
