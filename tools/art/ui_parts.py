"""Shapes shared by the interface pictures: plates, round buttons, arrows, rays."""

import math

import geom as g
from svgdoc import Doc, darker, lighter

LEAF = '#4caf3a'
WOOD = '#c9803a'
CREAM = '#fbf6ea'
INK = '#3a2a22'


def rounded_rect(x, y, w, h, r, n=10):
    """Outline of a rectangle with round corners."""
    r = min(r, w / 2, h / 2)
    pts = []
    for cx, cy, a0 in ((x + w - r, y + r, 0), (x + w - r, y + h - r, 90), (x + r, y + h - r, 180),
                       (x + r, y + r, 270)):
        pts += g.arc(cx, cy, r, a0, a0 + 90, n)
    return pts


def plate(doc, x, y, w, h, r, colour, depth=8.0, rim=None):
    """A raised plate: a darker underside, a vertical gradient face, a thin bright top edge."""
    doc.shape(rounded_rect(x, y + depth, w, h - depth, r), fill=darker(colour, 0.35))
    face = doc.linear([(0, lighter(colour, 0.35)), (55, colour), (100, darker(colour, 0.12))])
    doc.shape(rounded_rect(x, y, w, h - depth, r), fill=face, stroke=rim or darker(colour, 0.4),
              stroke_width=max(2.0, h / 40))
    doc.shape(rounded_rect(x + r * 0.5, y + h * 0.06, w - r, (h - depth) * 0.32, r * 0.7), fill='#ffffff',
              opacity='0.28')


def round_button(doc, cx, cy, r, colour):
    """A round raised button plate."""
    doc.add('circle', cx=float(cx), cy=float(cy + r * 0.08), r=float(r), fill=darker(colour, 0.4))
    face = doc.radial([(0, lighter(colour, 0.45)), (60, colour), (100, darker(colour, 0.15))], cx='40%',
                      cy='30%', r='75%')
    doc.add('circle', cx=float(cx), cy=float(cy), r=float(r * 0.96), fill=face, stroke=darker(colour, 0.45),
            stroke_width=float(r * 0.05))
    doc.add('ellipse', cx=float(cx), cy=float(cy - r * 0.45), rx=float(r * 0.6), ry=float(r * 0.3),
            fill='#ffffff', opacity='0.3')


def arrow_arc(cx, cy, r, a0, a1, width, head):
    """A thick arc from angle a0 to a1 (degrees from up, clockwise) ending in an arrowhead."""
    outer = g.arc(cx, cy, r + width / 2, a0, a1, 30)
    inner = g.arc(cx, cy, r - width / 2, a1, a0, 30)
    end = math.radians(a1)
    tip_dir = math.radians(a1 + 90 if a1 > a0 else a1 - 90)
    base = (cx + r * math.sin(end), cy - r * math.cos(end))
    out_dir = (math.sin(end), -math.cos(end))
    tip = (base[0] + head * math.sin(tip_dir), base[1] - head * math.cos(tip_dir))
    arrow = [(base[0] + out_dir[0] * head * 0.8, base[1] + out_dir[1] * head * 0.8), tip,
             (base[0] - out_dir[0] * head * 0.8, base[1] - out_dir[1] * head * 0.8)]
    return outer + inner, arrow


def glyph_button(colour, shadow, glyph):
    """A round button with a white glyph (a polygon) over its drop shadow."""
    d = Doc()
    round_button(d, 64, 62, 56, colour)
    d.shape(g.move(glyph, 0, 3), fill=shadow)
    d.shape(glyph, fill='#ffffff', stroke=shadow, stroke_width=2.0, stroke_linejoin='round')
    return d


def replay_button(colour, shadow):
    """A round button with a white replay arrow over its drop shadow."""
    d = Doc()
    round_button(d, 64, 62, 56, colour)
    body, head = arrow_arc(64, 62, 27, 40, 320, 13, 15)
    for fill, dy in ((shadow, 3), ('#ffffff', 0)):
        d.shape(g.move(body, 0, dy), fill=fill)
        d.shape(g.move(head, 0, dy), fill=fill)
    return d


def rays(cx, cy, r_in, r_out, count, spread):
    """Wedge-shaped rays around a centre, spread = fraction of each sector filled."""
    out = []
    for i in range(count):
        a = 360 * i / count
        half = 180 / count * spread
        out.append([(cx + r_in * math.sin(math.radians(a)), cy - r_in * math.cos(math.radians(a)))] +
                   g.arc(cx, cy, r_out, a - half, a + half, 6))
    return out


def leaf_sprig(doc, x, y, angle, length, colour=LEAF):
    """Two leaves from one point, for plate corners."""
    from painters import GlossyPainter
    painter = GlossyPainter(doc)
    painter.leaf(x, y, angle - 25, length, length * 0.5, colour)
    painter.leaf(x, y, angle + 25, length * 0.85, length * 0.45, darker(colour, 0.1))


def question_mark(doc, cx, cy, size, colour='#ffffff', shadow='#2a5a8a'):
    """A '?' built from a stroked hook and a dot."""
    hook = g.catmull([(cx - size * 0.3, cy - size * 0.25), (cx - size * 0.2, cy - size * 0.5),
                      (cx + size * 0.1, cy - size * 0.55), (cx + size * 0.3, cy - size * 0.35),
                      (cx + size * 0.2, cy - size * 0.1), (cx, cy + size * 0.02), (cx, cy + size * 0.2)],
                     samples=8, closed=False)
    for c, dy in ((shadow, size * 0.05), (colour, 0.0)):
        doc.shape(g.move(hook, 0, dy), closed=False, fill='none', stroke=c, stroke_width=float(size * 0.17),
                  stroke_linecap='round', stroke_linejoin='round')
        doc.add('circle', cx=float(cx), cy=float(cy + size * 0.45 + dy), r=float(size * 0.11), fill=c)
