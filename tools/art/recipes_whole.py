"""Recipes of whole fruits, each drawn through a painter (see painters.py).

Coordinates are in a 128 x 128 square; a fruit fills about 80 % of it.
"""

import math

import geom as g
import outlines
from svgdoc import darker

def apple(p, colour='#d8262e'):
    out = outlines.apple()
    p.shadow(64, 113, 34, 5)
    p.body(out, colour)
    p.stem(g.catmull([(63, 38), (62, 26), (57, 15)], closed=False), 4.5)
    p.leaf(64, 27, 62, 30, 16)
    p.shine(45, 55, 9, 5)


def bitten_apple(p, colour='#7cc63a'):
    bites = [(112, 62, 16), (106, 86, 14)]
    out = g.polar(62, 70, g.ray_cut(62, 70, outlines.apple_radius, bites))
    p.shadow(62, 113, 32, 5)
    p.body(out, colour)
    flesh = []
    for bx, by, br in bites:
        flesh += g.clip(g.arc(bx, by, br + 3, 180, 360, 60), out)
    p.strokes(flesh, '#f7f1c8', 5.5)
    p.stem(g.catmull([(61, 38), (61, 26), (66, 15)], closed=False), 4.5)
    p.leaf(60, 28, -55, 26, 14, '#3f9d32')
    p.dots(g.scatter(g.inset(out, 0.75), 13, 7), 1.4, '#f4f6c0', '0.7')
    p.shine(42, 56, 8, 5)


def wax_apple(p, colour='#e8305a'):
    ctrl = [(64, 18), (80, 22), (88, 40), (98, 66), (112, 94), (104, 110), (90, 104), (78, 114), (64, 106),
            (50, 114), (38, 104), (24, 110), (16, 94), (30, 66), (40, 40), (48, 22)]
    out = g.catmull(ctrl, 10)
    p.shadow(64, 116, 40, 4)
    p.body(out, colour, light='45%')
    p.strokes([g.catmull([(64, 30), (62, 70), (64, 102)], closed=False)], '#ffffff', 2.5, '0.35')
    p.stem(g.catmull([(64, 22), (65, 14), (70, 9)], closed=False), 4)
    p.shine(50, 48, 6, 12, 20)


def pear(p, colour='#c9d43a', blush='#e0803a', tall=False, turn=0.0):
    k = 1.12 if tall else 1.0
    ctrl = outlines.PEAR
    if tall:
        ctrl = g.scale(ctrl, 0.9, 64, 114, k)
    out = g.turn(g.catmull(ctrl, 10), turn, 64, 70)
    p.shadow(64, 115, 34, 4)
    p.body(out, colour)
    p.dots(g.scatter(g.inset(out, 0.8), 10, 11), 1.3, '#8a6a2a', '0.45')
    top = g.turn([(64, 31 if not tall else 24)], turn, 64, 70)[0]
    p.stem(g.catmull([top, (top[0] + 2, top[1] - 10), (top[0] + 8, top[1] - 16)], closed=False), 4.5)
    if not tall:
        p.leaf(top[0] + 2, top[1] - 8, -60, 24, 13)
    if blush:
        p.fill(g.ellipse(78, 88, 12, 14, 20), blush, '0.35')
    p.shine(52, 60, 6, 10, 15)


def orange(p, colour='#f58a1c'):
    out = g.ellipse(64, 68, 45, 44)
    p.shadow(64, 113, 34, 5)
    p.body(out, colour)
    p.dots(g.scatter(g.inset(out, 0.86), 9, 3), 1.2, '#b5530c', '0.5')
    p.dots([(64, 27)], 3.5, '#6a8a20')
    p.stem(g.catmull([(64, 26), (66, 18)], closed=False), 4, '#6d5a2a')
    p.leaf(66, 20, 70, 30, 15, '#3d9a34')
    p.shine(46, 50, 10, 6)


def mandarin(p, colour='#fb6a10'):
    """A mandarin with a window of peel taken off."""
    r = lambda t: 44 * (1 - 0.2 * math.cos(t) ** 2) * (1 - 0.08 * g.bump(t, 0, 0.35))
    out = g.polar(64, 70, r)
    p.shadow(64, 110, 38, 4)
    p.body(out, colour)
    p.dots(g.scatter(g.inset(out, 0.85), 9, 13), 1.2, '#b84808', '0.5')
    window = g.ellipse(78, 78, 20, 16, -20)
    p.fill(window, '#fff0d8', rim='#c85010', width=2.0)
    p.fill(g.inset(window, 0.8), '#fcbc4a')
    p.strokes([[(78 + dx, 66), (78 + dx * 1.3, 90)] for dx in (-8, 0, 8)], '#e0902a', 2.0)
    for ang in (-70, 70):
        p.leaf(64, 37, ang, 22, 11, '#2f8f30')
    p.dots([(64, 37)], 4.5, '#4a7a1a')
    p.shine(40, 60, 8, 5)


def lemon(p, colour='#dfe03a', turn=-25):
    r = lambda t: 34 + 14 * abs(math.sin(t)) ** 6 + 5 * (g.bump(t, math.pi / 2, 0.12) + g.bump(t, -math.pi / 2, 0.12))
    out = g.polar(64, 68, r, rot=90 + turn)
    p.shadow(64, 108, 38, 5)
    p.body(out, colour)
    p.dots(g.scatter(g.inset(out, 0.8), 8, 5), 1.0, '#9a9a10', '0.5')
    p.leaf(96, 34, 30, 26, 14, '#3a9a3a')
    p.shine(50, 52, 12, 5, turn)


def peach(p, colour='#ffa070', blush='#ee4a5a'):
    r = lambda t: 44 * (1 - 0.2 * g.bump(t, 0.0, 0.3) + 0.16 * g.bump(t, math.pi, 0.3) - 0.03 * math.cos(2 * t))
    out = g.polar(64, 66, r)
    p.shadow(64, 112, 34, 5)
    p.body(out, colour)
    p.fill(g.ellipse(80, 70, 22, 28, 15), blush, '0.45')
    p.strokes([g.catmull([(66, 32), (56, 56), (58, 82), (66, 106)], closed=False)], '#c8503a', 2.6, '0.8')
    p.leaf(66, 28, -50, 26, 14)
    p.leaf(68, 28, 45, 30, 15, '#5aa040')
    p.shine(44, 54, 7, 9, 20)


def plum(p, colour='#7a3aa0'):
    out = g.ellipse(64, 70, 40, 44, 15)
    p.shadow(64, 114, 30, 4)
    p.body(out, colour)
    p.strokes([g.catmull([(70, 28), (82, 60), (78, 100)], closed=False)], darker(colour, 0.5), 2.6, '0.7')
    p.stem(g.catmull([(68, 28), (70, 18), (76, 12)], closed=False), 4)
    p.fill(g.ellipse(52, 58, 12, 20, 15), '#d8c8f0', '0.35')
    p.shine(50, 52, 5, 10, 15)


def persimmon(p, colour='#f0781a'):
    r = lambda t: 44 / (abs(math.cos(t)) ** 3.2 + abs(math.sin(t)) ** 3.2) ** (1 / 3.2) * (1 - 0.06 * math.cos(t))
    out = g.polar(64, 70, r)
    p.shadow(64, 114, 38, 4)
    p.body(out, colour)
    calyx = g.star(64, 34, 22, 8, 4, rot=45, roundness=0.7)
    p.body(calyx, '#4f7d22')
    p.stem(g.catmull([(64, 33), (64, 22)], closed=False), 5, '#5a3a1a')
    p.shine(44, 58, 8, 5)


def tomato(p, colour='#e8281e'):
    r = lambda t: 44 * (1 - 0.18 * math.cos(t) ** 2) * (1 + 0.035 * math.cos(5 * t))
    out = g.polar(64, 72, r)
    p.shadow(64, 112, 38, 5)
    p.body(out, colour)
    calyx = g.star(64, 37, 24, 5, 5, roundness=2.5)
    p.body(calyx, '#3a9a2a')
    p.stem(g.catmull([(64, 37), (66, 26), (72, 22)], closed=False), 4, '#3f8a2a')
    p.shine(42, 60, 9, 5)


def guava(p, colour='#9ccf4a'):
    out = outlines.guava()
    p.shadow(64, 114, 34, 4)
    p.body(out, colour)
    p.dots(g.scatter(g.inset(out, 0.82), 9, 21), 1.4, '#5a8a1a', '0.55')
    p.body(g.star(64, 108, 9, 4, 5), '#7a5a2a')
    p.stem(g.catmull([(64, 24), (62, 14)], closed=False), 4)
    p.leaf(62, 18, 70, 28, 14, '#3a8a3a')
    p.shine(44, 50, 8, 6)


def passion(p, colour='#5a2466'):
    out = g.polar(64, 68, lambda t: 44 + 1.5 * math.sin(7 * t) + 1.2 * math.cos(11 * t))
    p.shadow(64, 112, 32, 5)
    p.body(out, colour)
    p.dots(g.scatter(g.inset(out, 0.85), 8, 31), 1.3, '#c9a0d8', '0.55')
    p.stem(g.catmull([(64, 26), (60, 16), (66, 10)], closed=False), 4.5, '#6a7a2a')
    p.shine(46, 50, 9, 6)


def lychee(p, colour='#d8283a'):
    r = lambda t: 42 * (1 - 0.1 * g.bump(t, 0, 0.35) + 0.08 * g.bump(t, math.pi, 0.5)) + 2.5 * math.cos(22 * t)
    out = g.polar(64, 70, r)
    p.shadow(64, 114, 32, 4)
    p.body(out, colour)
    bumps = g.scatter(g.inset(out, 0.86), 9, 41, 0.15)
    for x, y in bumps:
        p.strokes([[(x - 3, y + 2), (x, y - 2.5), (x + 3, y + 2)]], '#8a1020', 1.8, '0.75')
    p.stem(g.catmull([(64, 32), (68, 20), (78, 12)], closed=False), 4, '#6a4a22')
    p.leaf(72, 17, -80, 26, 12, '#3a8a2a')
    p.shine(46, 56, 7, 5)


def mango(p, colour='#f7b02a', blush='#ea5a2a'):
    ctrl = [(40, 30), (64, 22), (92, 34), (108, 62), (102, 92), (80, 110), (52, 110), (30, 94), (28, 70), (34, 50),
            (48, 46)]
    out = g.catmull(ctrl, 10)
    p.shadow(66, 114, 36, 4)
    p.body(out, colour)
    p.fill(g.ellipse(88, 62, 14, 22, -30), blush, '0.5')
    p.stem(g.catmull([(44, 36), (40, 24)], closed=False), 4)
    p.leaf(42, 28, -70, 28, 13, '#3e9a3a')
    p.shine(60, 46, 10, 5, 20)


def kiwi(p, colour='#8c6236'):
    out = g.polar(64, 68, lambda t: 36 + 10 * abs(math.sin(t)) ** 2, rot=-30)
    p.shadow(64, 106, 40, 5)
    p.body(out, colour)
    fuzz = []
    for x, y in g.scatter(g.inset(out, 0.9), 6, 51, 0.3):
        fuzz.append([(x, y), (x + 2.5, y + 3)])
    p.strokes(fuzz, '#5a3a1a', 1.4, '0.7')
    p.body(g.ellipse(103, 45, 5, 4), '#6a4a2a', width=1.5)
    p.shine(46, 56, 10, 4, -30)


def melon_net(p, colour='#c8b45a'):
    out = g.ellipse(64, 68, 46, 44)
    p.shadow(64, 113, 34, 5)
    p.body(out, colour)
    inner = g.inset(out, 0.93)
    p.strokes(g.hatch(inner, 11, 35) + g.hatch(inner, 11, -35), '#f4ecc4', 1.7, '0.85')
    p.stem(g.catmull([(64, 26), (66, 16), (60, 10)], closed=False), 5, '#7a7a3a')
    p.shine(46, 50, 9, 5)


def melon_striped(p, colour='#e4d050', stripe='#6a9a30', rx=36, ry=48, turn=-30, count=5):
    out = g.ellipse(64, 66, rx, ry, turn)
    p.shadow(64, 112, 32, 5)
    p.body(out, colour)
    p.strokes(g.meridians(64, 66, rx * 0.95, ry * 0.95, count, turn + 90 - 90), stripe, 3.0, '0.8')
    tip = g.turn([(64, 66 - ry)], turn, 64, 66)[0]
    p.stem(g.catmull([tip, (tip[0] - 2, tip[1] - 8)], closed=False), 4, '#6a7a2a')
    p.shine(50, 46, 6, 10, turn)


def watermelon(p, colour='#4a9a2e'):
    out = g.ellipse(64, 68, 48, 42, -10)
    p.shadow(64, 112, 36, 5)
    p.body(out, colour)
    p.strokes(g.meridians(64, 68, 44, 39, 4, -100, zigzag=3.0, waves=10), '#1e5a14', 5.0, '0.9')
    p.stem(g.catmull([(102, 42), (110, 34), (104, 28), (112, 22)], closed=False), 3, '#5a7a2a')
    p.shine(44, 48, 10, 5)


def pineapple(p, colour='#f0b230'):
    body = g.ellipse(64, 80, 30, 36)
    for ang, ln in ((-40, 34), (-18, 42), (0, 48), (18, 42), (40, 34)):
        p.leaf(64, 48, ang, ln, 14, '#3a9a3a')
    p.shadow(64, 116, 28, 3)
    p.body(body, colour)
    inner = g.inset(body, 0.95)
    p.strokes(g.hatch(inner, 12, 45) + g.hatch(inner, 12, -45), '#9a5a10', 2.0, '0.85')
    p.dots(g.scatter(g.inset(body, 0.8), 12, 61, 0.0), 1.6, '#7a4a10', '0.7')
    p.shine(50, 66, 5, 10, 15)


def dragon(p, colour='#e8307a', tips='#7ac83a', turn=-20):
    out = g.ellipse(64, 70, 34, 42, turn)
    scales = [(-30, 0.9), (30, 0.9), (-75, 1), (75, 1), (-120, 1), (120, 1), (180, 0.8), (-155, 0.9),
              (155, 0.9), (0, 1)]
    for ang, k in scales:
        a = math.radians(ang + turn)
        x = 64 + 30 * math.sin(a) * 1.0
        y = 70 - 38 * math.cos(a)
        p.leaf(x, y, ang + turn + 25, 18 * k, 10, tips)
    p.shadow(64, 114, 30, 4)
    p.body(out, colour)
    for ang in (-40, 40, 140, -140):
        a = math.radians(ang + turn)
        x, y = 64 + 18 * math.sin(a), 70 - 22 * math.cos(a)
        p.leaf(x, y, ang + turn + 20, 16, 9, tips)
    p.shine(54, 50, 6, 10, turn)


def carambola(p, colour='#e4cf2a', turn=-30):
    out = g.polar(64, 68, lambda t: (28 + 18 * abs(math.cos(t)) ** 0.6) * (1 + 0.07 * math.cos(8 * t)), rot=turn)
    p.shadow(64, 112, 32, 4)
    p.body(out, colour)
    ridges = [g.turn(g.catmull([(64 + dx * 0.2, 24), (64 + dx, 68), (64 + dx * 0.2, 112)], closed=False), turn, 64,
                     68) for dx in (-16, 0, 16)]
    p.strokes(ridges, '#a08a10', 2.4, '0.75')
    tip = g.turn([(64, 22)], turn, 64, 68)[0]
    p.stem(g.catmull([tip, (tip[0] - 1, tip[1] - 8)], closed=False), 4, '#7a6a2a')
    p.shine(52, 50, 5, 9, turn)


def durian(p, colour='#a8b43a'):
    r = lambda t: 40 * (1 + 0.12 * math.cos(2 * t)) + 5 * abs(math.sin(8 * t))
    out = g.polar(64, 70, r)
    p.shadow(64, 114, 34, 4)
    p.body(out, colour)
    for x, y in g.scatter(g.inset(out, 0.8), 11, 71, 0.1):
        p.strokes([[(x - 3.5, y + 3), (x, y - 3.5), (x + 3.5, y + 3)]], '#5a6a1a', 2.2, '0.8')
    p.stem(g.catmull([(64, 24), (64, 12)], closed=False), 6, '#7a6a3a')
    p.shine(48, 52, 6, 4)


def pomegranate(p, colour='#c8203a'):
    """A pomegranate with its crown and a crack that shows the seeds."""
    out = g.polar(64, 72, lambda t: 42 * (1 - 0.06 * math.cos(2 * t)))
    p.shadow(64, 116, 32, 4)
    p.body(out, colour)
    crack = g.catmull([(58, 60), (76, 56), (94, 70), (88, 94), (66, 96), (54, 80)], 8)
    p.fill(crack, '#fff0e0', rim='#7a1020', width=2.0)
    p.dots(g.scatter(g.inset(crack, 0.8), 7, 83, 0.1), 3.0, '#e8283e')
    crown = [(52, 40), (48, 20), (57, 29), (64, 16), (71, 29), (80, 20), (76, 40)]
    p.body(crown, darker(colour, 0.15), width=2.4)
    p.shine(42, 62, 6, 8, 20)


def coconut_half(p, shell='#7a4a22', flesh='#fbfaf2'):
    out = g.polar(64, 66, lambda t: 46 + 1.5 * math.cos(13 * t))
    p.shadow(64, 114, 36, 4)
    p.body(out, shell)
    p.strokes(g.hatch(out, 5, 60), '#4a2a10', 1.4, '0.6')
    p.fill(g.ellipse(64, 66, 38, 38), flesh, rim='#d8d0b8')
    p.fill(g.ellipse(64, 66, 25, 25), '#e4eef0')
    p.shine(54, 56, 8, 5)


def jujube(p, colour='#a8322a'):
    out = g.ellipse(64, 72, 30, 42, 25)
    p.shadow(64, 114, 26, 4)
    p.body(out, colour)
    p.fill(g.ellipse(48, 84, 12, 16, 25), '#c8c048', '0.55')
    p.strokes([g.catmull([(80, 54), (72, 72), (76, 92)], closed=False)], '#5a1a14', 2.0, '0.6')
    p.stem(g.catmull([(80, 34), (86, 22), (96, 16)], closed=False), 4)
    p.leaf(88, 20, 80, 26, 12, '#4a9a3a')
    p.shine(56, 56, 5, 10, 25)


def pepino(p, colour='#f2e2a0', stripe='#7a3a8a'):
    out = g.polar(64, 72, lambda t: 40 * (1 - 0.12 * math.cos(t)) * (1 + 0.1 * math.cos(2 * t)))
    p.shadow(64, 116, 30, 4)
    p.body(out, colour)
    p.strokes(g.meridians(64, 74, 34, 40, 4), stripe, 4.0, '0.85')
    p.body(g.star(64, 30, 13, 5, 5), '#5a9a2a', width=2)
    p.shine(46, 56, 6, 9, 15)


def sugar_apple(p, colour='#9ac060'):
    ctrl = [(64, 18), (88, 30), (100, 58), (92, 92), (64, 114), (36, 92), (28, 58), (40, 30)]
    out = g.catmull(ctrl, 12)
    p.shadow(64, 116, 30, 4)
    p.body(out, colour)
    for x, y in g.scatter(g.inset(out, 0.88), 12, 81, 0.0):
        p.strokes([g.arc(x, y, 5.5, 100, 260, 10)], '#4a6a2a', 2.0, '0.8')
    p.stem(g.catmull([(64, 20), (64, 10)], closed=False), 5)
    p.shine(48, 44, 5, 8, 20)
