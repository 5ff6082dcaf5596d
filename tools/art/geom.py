"""Plane geometry for the art generators: outlines as dense point lists.

Every shape is a closed polygon (a list of (x, y) points) sampled finely enough
to look smooth at any size. Patterns are clipped to outlines by sampling, so the
pictures need no clip paths (the game's SVG renderer has none).
"""

import math
import random


def ellipse(cx, cy, rx, ry, rot=0.0, n=96):
    """Ellipse centred on (cx, cy), turned by rot degrees."""
    pts = [(cx + rx * math.cos(2 * math.pi * i / n), cy + ry * math.sin(2 * math.pi * i / n))
           for i in range(n)]
    return turn(pts, rot, cx, cy)


def polar(cx, cy, radius, n=160, rot=0.0):
    """Closed outline r = radius(t), t the angle from straight up, clockwise."""
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        r = radius(t)
        pts.append((cx + r * math.sin(t), cy - r * math.cos(t)))
    return turn(pts, rot, cx, cy)


def bump(t, at, width):
    """A smooth bump of height 1 at angle `at` (radians from up), wrapping round."""
    d = math.atan2(math.sin(t - at), math.cos(t - at))
    return math.exp(-(d / width) ** 2)


def catmull(ctrl, samples=12, closed=True):
    """Smooth curve through the control points (Catmull-Rom)."""
    n = len(ctrl)
    out = []
    last = n if closed else n - 1
    for i in range(last):
        p0 = ctrl[(i - 1) % n] if closed or i > 0 else ctrl[0]
        p1 = ctrl[i]
        p2 = ctrl[(i + 1) % n]
        p3 = ctrl[(i + 2) % n] if closed or i + 2 < n else ctrl[-1]
        for s in range(samples):
            t = s / samples
            t2, t3 = t * t, t * t * t
            out.append(tuple(
                0.5 * (2 * p1[k] + (-p0[k] + p2[k]) * t + (2 * p0[k] - 5 * p1[k] + 4 * p2[k] - p3[k]) * t2 +
                       (-p0[k] + 3 * p1[k] - 3 * p2[k] + p3[k]) * t3) for k in range(2)))
    if not closed:
        out.append(ctrl[-1])
    return out


def arc(cx, cy, r, a0, a1, n=40):
    """Points on a circle from angle a0 to a1 (degrees from up, clockwise)."""
    pts = []
    for i in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        pts.append((cx + r * math.sin(a), cy - r * math.cos(a)))
    return pts


def star(cx, cy, r_out, r_in, points, rot=0.0, roundness=1.0, n=200):
    """A star with rounded (roundness > 1 sharper) points."""
    def radius(t):
        w = (0.5 + 0.5 * math.cos(points * t)) ** roundness
        return r_in + (r_out - r_in) * w
    return polar(cx, cy, radius, n, rot)


def turn(pts, deg, cx=0.0, cy=0.0):
    if not deg:
        return list(pts)
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in pts]


def move(pts, dx, dy):
    return [(x + dx, y + dy) for x, y in pts]


def scale(pts, k, cx, cy, ky=None):
    ky = k if ky is None else ky
    return [(cx + (x - cx) * k, cy + (y - cy) * ky) for x, y in pts]


def centroid(poly):
    return (sum(p[0] for p in poly) / len(poly), sum(p[1] for p in poly) / len(poly))


def inset(poly, k, centre=None):
    """The outline shrunk towards its centre by factor k (fine for roundish shapes)."""
    cx, cy = centre or centroid(poly)
    return scale(poly, k, cx, cy)


def inside(p, poly):
    x, y = p
    hit = False
    j = len(poly) - 1
    for i in range(len(poly)):
        xi, yi = poly[i]
        xj, yj = poly[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


def clip(line, poly, step=0.8):
    """The runs of an open polyline that lie inside the polygon."""
    runs, run = [], []
    for (x0, y0), (x1, y1) in zip(line, line[1:]):
        n = max(1, int(math.hypot(x1 - x0, y1 - y0) / step))
        for i in range(n):
            p = (x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n)
            if inside(p, poly):
                run.append(p)
            elif run:
                runs.append(run)
                run = []
    if line and inside(line[-1], poly):
        run.append(line[-1])
    if len(run) > 1:
        runs.append(run)
    return [r for r in runs if len(r) > 1]


def hatch(poly, spacing, angle, offset=0.0):
    """Parallel lines across the polygon, clipped to it."""
    xs = [p[0] for p in poly]
    ys = [p[1] for p in poly]
    cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
    half = math.hypot(max(xs) - min(xs), max(ys) - min(ys)) / 2 + spacing
    runs = []
    k = -half + offset
    while k <= half:
        line = turn([(cx - half, cy + k), (cx + half, cy + k)], angle, cx, cy)
        runs.extend(clip(line, poly))
        k += spacing
    return runs


def scatter(poly, spacing, seed, jitter=0.35):
    """Evenly spread points inside the polygon (jittered hexagonal grid)."""
    rnd = random.Random(seed)
    xs = [p[0] for p in poly]
    ys = [p[1] for p in poly]
    out = []
    row = 0
    y = min(ys)
    while y <= max(ys):
        x = min(xs) + (spacing / 2 if row % 2 else 0)
        while x <= max(xs):
            p = (x + rnd.uniform(-jitter, jitter) * spacing, y + rnd.uniform(-jitter, jitter) * spacing)
            if inside(p, poly):
                out.append(p)
            x += spacing
        y += spacing * 0.866
        row += 1
    return out


def meridians(cx, cy, rx, ry, count, rot=0.0, zigzag=0.0, waves=9, n=60):
    """Curves running from pole to pole of an ellipse, as stripes on a round fruit."""
    lines = []
    for i in range(count):
        u = -1 + 2 * (i + 1) / (count + 1)
        pts = []
        for j in range(n + 1):
            v = -1 + 2 * j / n
            w = math.sqrt(max(0.0, 1 - v * v))
            z = zigzag * w * math.sin(waves * math.pi * v)
            pts.append((cx + rx * u * w + z, cy + ry * v))
        lines.append(turn(pts, rot, cx, cy))
    return lines


def along(pts, frac):
    """The point at a fraction of the way along an open polyline."""
    lens = [math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in zip(pts, pts[1:])]
    goal = sum(lens) * frac
    for (a, b), l in zip(zip(pts, pts[1:]), lens):
        if goal <= l and l > 0:
            t = goal / l
            return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
        goal -= l
    return pts[-1]


def ray_cut(cx, cy, radius, circles):
    """radius(t) shortened where a ray from the centre meets one of the circles first (a bite)."""
    def cut(t):
        r = radius(t)
        dx, dy = math.sin(t), -math.cos(t)
        for bx, by, br in circles:
            # Solve |c + s d - b| = br for the nearest s > 0.
            fx, fy = cx - bx, cy - by
            b = fx * dx + fy * dy
            c = fx * fx + fy * fy - br * br
            disc = b * b - c
            if disc >= 0:
                s = -b - math.sqrt(disc)
                if 0 < s < r:
                    r = s
        return r
    return cut
