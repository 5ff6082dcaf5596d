"""Recipes of cut fruits: halves, slices and wedges that show the inside."""

import math

import geom as g
import outlines


def kiwi_slice(p):
    out = g.ellipse(64, 66, 48, 40, -8)
    p.shadow(64, 110, 38, 4)
    p.body(out, '#8a6236', width=3)
    flesh = g.inset(out, 0.9)
    p.fill(flesh, '#7cc23a')
    p.strokes([[g.scale([q], 0.35, 64, 66)[0], g.scale([q], 0.9, 64, 66)[0]] for q in flesh[::6]], '#b8e27a',
              1.4, '0.7')
    p.fill(g.ellipse(64, 66, 13, 10, -8), '#f4f7d4')
    ring = [(64 + 22 * math.cos(a) * 1.15, 66 + 18 * math.sin(a)) for a in [i * math.pi / 9 for i in range(18)]]
    p.seeds(ring, 6, 3, '#1a1a14', (64, 66))
    p.shine(40, 46, 8, 4, -20)


def citrus_wheel(p, rind='#f58a1c', flesh='#fbb040', pith='#fff4dc', segments=10, r=46, turn=0.0):
    out = g.ellipse(64, 66, r, r)
    p.shadow(64, 113, 34, 4)
    p.body(out, rind)
    p.fill(g.ellipse(64, 66, r * 0.86, r * 0.86), pith)
    for i in range(segments):
        a0 = 360 * i / segments + turn
        a1 = a0 + 360 / segments
        wedge = [(64, 66)] + g.arc(64, 66, r * 0.78, a0 + 4, a1 - 4, 12)
        wedge = g.inset(wedge, 0.9)
        p.fill(wedge, flesh)
    p.dots([(64, 66)], r * 0.1, pith)
    p.shine(42, 44, 7, 4)


def lemon_wedge(p, rind='#f7d21e', flesh='#fbe98a'):
    out = g.turn(g.arc(64, 44, 58, 98, 262, 60), -15, 64, 70)
    p.shadow(64, 112, 36, 4)
    p.body(out, rind)
    inner = g.turn(g.arc(64, 44, 49, 100, 260, 60), -15, 64, 70)
    p.fill(inner, flesh)
    hub = ((inner[0][0] + inner[-1][0]) / 2, (inner[0][1] + inner[-1][1]) / 2)
    p.strokes([[hub, g.along(inner, f)] for f in (0.25, 0.5, 0.75)], '#fff8d8', 3.0)
    p.seeds([g.along(g.scale(inner, 0.7, *hub), f) for f in (0.37, 0.63)], 8, 4, '#f4f0c8', hub)
    p.strokes([[inner[0], inner[-1]]], '#fff8d8', 3.0)


def orange_bowl(p, rind='#f58a1c', flesh='#fbb040'):
    bowl = g.arc(64, 58, 46, 90, 270, 50)
    p.shadow(64, 110, 38, 4)
    p.body(bowl + [(18, 58)], rind)
    face = g.ellipse(64, 58, 46, 22)
    p.fill(face, '#fff0d0', rim='#c86a10', width=2.0)
    for i in range(8):
        a0 = 45 * i
        wedge = [(64, 58)] + [(64 + 40 * math.sin(math.radians(a)), 58 - 18 * math.cos(math.radians(a)))
                              for a in [a0 + 4 + k * 3.7 for k in range(11)]]
        p.fill(g.inset(wedge, 0.9), flesh)
    p.dots(g.scatter(g.arc(64, 58, 40, 100, 260, 20) + [(30, 62)], 8, 91), 1.2, '#b5530c', '0.5')
    p.shine(34, 78, 4, 8, 30)


def peeled_citrus(p, peel='#fb7a18', flesh='#fcb24a'):
    petals = g.star(64, 70, 50, 30, 5, rot=18, roundness=0.8)
    p.shadow(64, 114, 36, 4)
    p.body(petals, peel)
    p.fill(g.inset(petals, 0.82), '#fff0d8')
    ball = g.ellipse(64, 68, 28, 26)
    p.body(ball, flesh, width=2.2)
    p.strokes([g.catmull([(64 + dx * 0.4, 43), (64 + dx, 68), (64 + dx * 0.4, 93)], closed=False)
               for dx in (-20, -7, 7, 20)], '#d8761a', 2.4)
    p.shine(54, 54, 5, 3)


def papaya_half(p, rind='#8ab43a', flesh='#f7803a'):
    ctrl = [(64, 14), (80, 22), (90, 46), (102, 78), (94, 104), (64, 116), (34, 104), (26, 78), (38, 46), (48, 22)]
    out = g.turn(g.catmull(ctrl, 10), 25, 64, 66)
    p.shadow(64, 116, 34, 4)
    p.body(out, rind)
    p.fill(g.inset(out, 0.88), flesh)
    cav = g.turn(g.catmull([(64, 52), (76, 70), (76, 90), (64, 100), (52, 90), (52, 70)], 8), 25, 64, 66)
    p.fill(cav, '#5a2a10')
    p.dots(g.scatter(g.inset(cav, 0.85), 6, 101, 0.1), 2.4, '#141010')
    p.shine(50, 40, 4, 8, 25)


def apple_half(p, skin='#d8262e', flesh='#fbf0c8'):
    out = outlines.apple()
    p.shadow(64, 113, 34, 5)
    p.body(out, skin)
    p.fill(g.inset(out, 0.9, (64, 71)), flesh)
    core = g.star(64, 72, 16, 8, 5, roundness=1.4)
    p.fill(core, '#efe0a8', rim='#c8b070')
    p.seeds([(58, 70), (70, 70)], 10, 5, '#4a2a14', (64, 60))
    p.stem(g.catmull([(63, 38), (62, 26), (57, 15)], closed=False), 4.5)


def pear_half(p, skin='#c9d43a', flesh='#f8f2cc'):
    out = g.catmull(outlines.PEAR, 10)
    p.shadow(64, 115, 34, 4)
    p.body(out, skin)
    p.fill(g.inset(out, 0.9, (64, 74)), flesh)
    core = g.catmull([(64, 58), (74, 80), (70, 98), (58, 98), (54, 80)], 8)
    p.fill(core, '#ece0a0', rim='#c8b060')
    p.strokes([[(64, 34), (64, 60)]], '#d8c880', 2.0)
    p.seeds([(60, 86), (68, 86)], 10, 5, '#4a2a14', (64, 70))
    p.stem(g.catmull([(64, 31), (66, 21), (72, 15)], closed=False), 4.5)


def strawberry_half(p, skin='#e0202e', flesh='#ffc0c0'):
    out = _berry_outline()
    p.shadow(64, 114, 28, 4)
    p.body(out, skin)
    p.fill(g.inset(out, 0.85, (64, 66)), flesh)
    p.fill(g.catmull([(64, 40), (72, 60), (66, 92), (62, 92), (56, 60)], 8), '#fff4f0')
    p.strokes([g.catmull([(64, 40), (40, 58), (50, 86)], closed=False),
               g.catmull([(64, 40), (88, 58), (78, 86)], closed=False)], '#ff8a90', 2.0, '0.8')
    _berry_crown(p)


def _berry_outline():
    ctrl = [(64, 30), (88, 26), (106, 40), (100, 70), (80, 100), (64, 114), (48, 100), (28, 70), (22, 40), (40, 26)]
    return g.catmull(ctrl, 10)


def _berry_crown(p, colour='#3a9a2a'):
    crown = g.star(64, 30, 26, 8, 6, rot=30, roundness=1.6)
    crown = g.scale(crown, 1.0, 64, 30, 0.55)
    p.body(crown, colour, width=2.2)
    p.stem(g.catmull([(64, 28), (66, 16)], closed=False), 4, '#4a8a2a')


def strawberry(p, colour='#e0202e'):
    out = _berry_outline()
    p.shadow(64, 114, 28, 4)
    p.body(out, colour)
    p.seeds(g.scatter(g.inset(out, 0.8, (64, 70)), 11, 111, 0.08), 5, 2.6, '#f8e060', (64, 120))
    _berry_crown(p)
    p.shine(40, 48, 6, 4)


def dragon_half(p, skin='#e8307a', flesh='#fbf6f0', tips='#7ac83a'):
    out = g.ellipse(64, 66, 36, 46, 0)
    for ang in (-35, 35, -145, 145, 180, 0):
        a = math.radians(ang)
        p.leaf(64 + 33 * math.sin(a), 66 - 43 * math.cos(a), ang + 20, 16, 9, tips)
    p.shadow(64, 114, 28, 4)
    p.body(out, skin)
    inner = g.inset(out, 0.84)
    p.fill(inner, flesh)
    p.dots(g.scatter(g.inset(inner, 0.9), 7, 121, 0.3), 1.6, '#1a1414')
    p.shine(46, 44, 4, 8, 10)


def guava_half(p, skin='#9ccf4a', flesh='#fbe8c8', core='#f36a7a'):
    out = outlines.guava()
    p.shadow(64, 114, 34, 4)
    p.body(out, skin)
    p.fill(g.inset(out, 0.88), flesh)
    pink = g.inset(out, 0.62)
    p.fill(pink, core)
    ring = g.inset(out, 0.42)[::12]
    p.dots(ring, 2.6, '#f8e0a0')
    p.dots([g.centroid(out)], 5, '#f8c0b0')


def passion_half(p, skin='#5a2466', pulp='#f2c02a'):
    out = g.ellipse(64, 66, 46, 46)
    p.shadow(64, 113, 34, 4)
    p.body(out, skin)
    p.fill(g.ellipse(64, 66, 40, 40), '#f6efd8')
    pulp_disc = g.ellipse(64, 66, 33, 33)
    p.fill(pulp_disc, pulp)
    centres = g.scatter(g.inset(pulp_disc, 0.9), 9, 131, 0.2)
    p.dots(centres, 3.4, '#fde080')
    p.dots(centres, 2.0, '#1a120e')


def carambola_slice(p, colour='#e8d02a'):
    out = g.star(64, 66, 50, 26, 5, rot=0, roundness=0.9)
    p.shadow(64, 113, 34, 4)
    p.body(out, colour)
    p.fill(g.inset(out, 0.86, (64, 66)), '#f8ec8a')
    spokes = [[(64, 66), (64 + 38 * math.sin(math.radians(72 * i)), 66 - 38 * math.cos(math.radians(72 * i)))]
              for i in range(5)]
    p.strokes(spokes, '#d8b41a', 2.2)
    p.seeds([(64 + 10 * math.sin(math.radians(72 * i + 36)), 66 - 10 * math.cos(math.radians(72 * i + 36)))
             for i in range(5)], 6, 3, '#8a5a1a', (64, 66))


def watermelon_slice(p, rind='#3a8a2a', flesh='#f0364a'):
    tip = (64, 14)
    shape = [tip, (18, 86)] + g.arc(64, 2, 100, 208, 152, 40) + [(110, 86)]
    p.shadow(64, 112, 40, 4)
    p.body(shape, rind)
    band = [tip, (24, 84)] + g.arc(64, 2, 92, 206, 154, 40) + [(104, 84)]
    p.fill(band, '#e8f4c8')
    red = [tip, (28, 80)] + g.arc(64, 2, 86, 205, 155, 40) + [(100, 80)]
    p.fill(red, flesh)
    p.seeds([(52, 60), (72, 56), (62, 76), (44, 80), (82, 76)], 8, 4.4, '#1a1414', (64, 10))
    p.shine(58, 36, 3, 8, 15)


def melon_crescent(p, rind='#8aa43a', flesh='#f8a04a'):
    inner = g.catmull([(116, 40), (98, 56), (64, 62), (30, 56), (12, 40)], closed=False)
    outer = g.catmull([(12, 40), (24, 84), (64, 108), (104, 84), (116, 40)], closed=False)
    p.shadow(64, 114, 40, 4)
    p.body(outer + inner, rind)
    cut = g.catmull([(20, 46), (32, 80), (64, 99), (96, 80), (108, 46)], closed=False)
    p.fill(cut + inner[6:-6], flesh)
    p.seeds([g.along(inner, f) for f in (0.3, 0.42, 0.54, 0.66)], 8, 3.6, '#f8e0b0', (64, 120))


def avocado_half(p, skin='#2f5a1a', flesh='#d8e87a'):
    ctrl = [(64, 18), (78, 24), (84, 44), (100, 70), (96, 100), (64, 114), (32, 100), (28, 70), (44, 44), (50, 24)]
    out = g.catmull(ctrl, 10)
    p.shadow(64, 115, 32, 4)
    p.body(out, skin)
    p.fill(g.inset(out, 0.86, (64, 72)), flesh)
    p.fill(g.inset(out, 0.6, (64, 82)), '#f2f6a8')
    pit = g.ellipse(64, 82, 17, 18)
    p.body(pit, '#8a4a1e', width=2.2)
    p.shine(58, 76, 4, 3)


def longan_opened(p, shell='#b8905a', flesh='#f6f2e4'):
    ball = g.polar(64, 70, lambda t: 44 * (1 - 0.04 * math.cos(2 * t)))
    p.shadow(64, 116, 34, 4)
    p.body(ball, shell)
    p.dots(g.scatter(g.inset(ball, 0.85), 8, 141), 1.3, '#7a5020', '0.6')
    opening = [(64 + 30 * math.sin(math.radians(a)) * (0.86 if i % 2 else 1.0),
                54 - 22 * math.cos(math.radians(a)) * (0.86 if i % 2 else 1.0)) for i, a in enumerate(range(0, 360, 20))]
    p.fill(opening, '#6a4420')
    p.body(g.ellipse(64, 54, 25, 18), flesh, rim='#c8c0a0', width=2.0)
    p.shine(56, 48, 8, 4, -10)
    p.stem(g.catmull([(64, 26), (60, 14), (52, 8)], closed=False), 4)
