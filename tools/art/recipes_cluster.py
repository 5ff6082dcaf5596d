"""Recipes of fruits that come in bunches, clusters or pairs."""

import geom as g


def grapes(p, colour='#7a3a9a'):
    p.stem(g.catmull([(64, 30), (64, 18), (58, 10)], closed=False), 4.5, '#6a5a2a')
    p.leaf(66, 20, 60, 32, 22, '#4a9a3a')
    rows = [(36, 3), (56, 4), (76, 3), (94, 2), (110, 1)]
    p.shadow(64, 116, 22, 3)
    for y, n in rows:
        for i in range(n):
            x = 64 + (i - (n - 1) / 2) * 21
            ball = g.ellipse(x, y, 11.5, 11.5)
            p.body(ball, colour, width=2.2)
            p.dots([(x - 4, y - 4)], 2.4, '#ffffff', '0.6')


def blueberries(p, colour='#3a4a9a'):
    berries = [(44, 52, 20), (84, 50, 20), (64, 86, 22)]
    p.shadow(64, 112, 34, 4)
    for x, y, r in berries:
        p.body(g.ellipse(x, y, r, r), colour)
        crown = g.star(x + 2, y - r * 0.35, r * 0.32, r * 0.14, 5, roundness=1.4)
        p.fill(crown, '#1e2450', rim='#1e2450')
        p.dots([(x - r * 0.45, y + r * 0.1)], r * 0.14, '#c8d4f4', '0.7')


def berry_balls(p, colour, spots, balls, stem='#6a4a22', leaf=None):
    """Round fruits on stalks that meet at one point (longans, cherries, mirabelles)."""
    top = (64, 14)
    for x, y, r in balls:
        p.stem(g.catmull([top, ((top[0] + x) / 2 + 4, (top[1] + y) / 2 - 6), (x, y - r + 2)], closed=False), 3.2, stem)
    if leaf:
        p.leaf(64, 16, 70, 30, 15, leaf)
    p.shadow(64, 114, 34, 4)
    for x, y, r in balls:
        ball = g.ellipse(x, y, r, r)
        p.body(ball, colour)
        if spots:
            p.dots(g.scatter(g.inset(ball, 0.8), 6, int(x * 7 + y), 0.3), 1.1, spots, '0.6')
        p.dots([(x - r * 0.4, y - r * 0.4)], r * 0.16, '#ffffff', '0.6')


def longans(p):
    berry_balls(p, '#c8a060', '#8a6a30', [(42, 78, 22), (86, 74, 22), (64, 100, 16)])


def cherries(p):
    berry_balls(p, '#c8102a', None, [(42, 88, 22), (88, 82, 22)], stem='#5a8a2a', leaf='#3a9a3a')


def mirabelles(p):
    berry_balls(p, '#f2c23a', '#d8502a', [(44, 70, 20), (84, 70, 20), (64, 100, 18)], stem='#7a6a2a',
                leaf='#5aa03a')


def loquats(p, colour='#f4a02a'):
    p.leaf(64, 30, -60, 48, 24, '#3a7a3a')
    p.leaf(64, 30, 70, 42, 20, '#4a8a3a')
    fruits = [(42, 74, 0), (86, 72, 20), (64, 96, -10)]
    p.shadow(64, 116, 34, 4)
    for x, y, rot in fruits:
        body = g.ellipse(x, y, 19, 23, rot)
        p.body(body, colour)
        p.body(g.star(x, y + 20, 5, 2, 5), '#5a3a1a', width=1.2)
        p.dots([(x - 7, y - 8)], 3, '#ffffff', '0.6')


def bananas(p, colour='#f7d52a', count=3):
    outer = g.catmull([(20, 44), (34, 74), (64, 88), (94, 78), (112, 52)], closed=False)
    inner = g.catmull([(112, 52), (92, 64), (64, 70), (38, 60), (26, 42)], closed=False)
    ridge = g.catmull([(30, 52), (48, 70), (72, 78), (98, 66)], closed=False)
    if count == 1:
        # One banana standing across the square, stalk up.
        fan = [(-40, 0)]
        hold = lambda pts: g.move(g.scale(pts, 1.2, 22, 44), 6, 26)
    else:
        fan = [(-16, -6), (0, 0), (16, 6)]
        hold = lambda pts: pts
    p.shadow(64, 112, 40, 4)
    p.stem(hold(g.catmull([(12, 28), (18, 38), (24, 46)], closed=False)), 7, '#8a7a2a')
    for rot, dy in fan:
        turn = lambda pts: hold(g.move(g.turn(pts, rot, 22, 44), 0, dy))
        shape = turn(outer + inner)
        p.body(shape, colour)
        p.strokes([turn(ridge)], '#c8a010', 2.2, '0.7')
        p.dots(turn([(112, 53)]), 3.2, '#4a3014')


def mulberry(p, colour='#4a1a3a'):
    outline = g.ellipse(64, 72, 24, 40, 15)
    p.stem(g.catmull([(72, 34), (78, 20), (90, 14)], closed=False), 4, '#5a8a2a')
    p.shadow(64, 116, 24, 3)
    p.body(outline, colour)
    for x, y in g.scatter(g.inset(outline, 0.92), 9, 151, 0.05):
        p.body(g.ellipse(x, y, 5.2, 5.2), colour, width=1.4)
        p.dots([(x - 1.5, y - 1.5)], 1.3, '#d8a0c8', '0.7')


def cherry_tomatoes(p, colour='#f6c41a'):
    vine = g.catmull([(14, 30), (40, 24), (70, 32), (112, 26)], closed=False)
    p.stem(vine, 4, '#4a8a2a')
    balls = [(32, 62, 17), (66, 72, 19), (98, 60, 16), (50, 98, 15), (84, 100, 14)]
    for x, y, r in balls:
        p.stem([g.along(vine, (x - 14) / 98), (x, y - r)], 2.6, '#4a8a2a')
    p.shadow(64, 116, 36, 3)
    for x, y, r in balls:
        p.body(g.ellipse(x, y, r, r * 0.92), colour)
        p.fill(g.star(x, y - r * 0.75, r * 0.5, r * 0.14, 5, roundness=2.2), '#3a8a2a')
        p.dots([(x - r * 0.4, y - r * 0.1)], r * 0.14, '#ffffff', '0.7')
