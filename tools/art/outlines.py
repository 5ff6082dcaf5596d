"""Fruit outlines that both a whole fruit and its cut half use."""

import math

import geom as g


def apple_radius(t):
    """An apple seen from the side: a dent at the stalk, a flatter base, a little wider than tall."""
    return 45 * (1 - 0.2 * g.bump(t, 0, 0.3) - 0.07 * g.bump(t, math.pi, 0.35) - 0.05 * math.cos(2 * t))


def apple():
    return g.polar(64, 70, apple_radius)


PEAR = [(64, 26), (74, 30), (80, 46), (94, 68), (100, 88), (90, 108), (64, 114), (38, 108), (28, 88), (34, 68),
        (48, 46), (54, 30)]

GUAVA = [(64, 22), (88, 30), (104, 56), (102, 84), (86, 106), (64, 112), (42, 106), (26, 84), (24, 56), (40, 30)]


def guava():
    return g.catmull(GUAVA, 10)
