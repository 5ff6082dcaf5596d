"""The two drawing styles of the fruit faces.

A fruit recipe draws through a painter; the painter decides the look:
`GlossyPainter` (styles 0 and 2) shades bodies with radial gradients, a dark
rim of the fruit's own colour and a bright gloss; `FlatPainter` (style 1) puts
flat two-tone shapes with one ink outline on a round coloured badge.
"""

import math

import geom
from svgdoc import Doc, darker, lighter


class GlossyPainter:
    def __init__(self, doc=None):
        self.doc = doc or Doc()

    def begin(self, badge=None):
        pass

    def finish(self):
        return self.doc

    def shadow(self, cx, cy, rx, ry):
        self.doc.add('ellipse', cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry),
                     fill='#3a2a1a', opacity='0.18')

    def body(self, pts, colour, rim=None, width=3.0, light='38%'):
        fill = self.doc.radial([(0, lighter(colour, 0.55)), (45, colour), (100, darker(colour, 0.38))],
                               cx=light, cy='30%', r='78%')
        self.doc.shape(pts, fill=fill, stroke=rim or darker(colour, 0.55), stroke_width=float(width),
                       stroke_linejoin='round')

    def fill(self, pts, colour, opacity=None, rim=None, width=1.6):
        fill = self.doc.radial([(0, lighter(colour, 0.3)), (100, darker(colour, 0.12))], cx='45%', cy='40%',
                               r='75%')
        self.doc.shape(pts, fill=fill, opacity=opacity, stroke=rim, stroke_width=float(width) if rim else None,
                       stroke_linejoin='round')

    def dots(self, centres, r, colour, opacity=None):
        for x, y in centres:
            self.doc.add('circle', cx=float(x), cy=float(y), r=float(r), fill=colour, opacity=opacity)

    def seeds(self, centres, length, width, colour, towards):
        """Teardrop seeds pointing at `towards`."""
        for x, y in centres:
            self.doc.shape(_teardrop(x, y, length, width, towards), fill=colour, stroke=darker(colour, 0.4),
                           stroke_width=0.8)

    def strokes(self, lines, colour, width, opacity=None):
        for line in lines:
            self.doc.shape(line, closed=False, fill='none', stroke=colour, stroke_width=float(width),
                           stroke_linecap='round', stroke_linejoin='round', opacity=opacity)

    def leaf(self, x, y, angle, length, width, colour='#4caf3a'):
        pts = _leaf(x, y, angle, length, width)
        fill = self.doc.linear([(0, lighter(colour, 0.35)), (100, darker(colour, 0.25))], x1='0%', y1='0%',
                               x2='100%', y2='100%')
        self.doc.shape(pts, fill=fill, stroke=darker(colour, 0.5), stroke_width=2.2, stroke_linejoin='round')
        self.strokes([_midrib(x, y, angle, length)], lighter(colour, 0.45), 1.6, opacity='0.8')

    def stem(self, pts, width, colour='#7a4e2a'):
        self.strokes([pts], darker(colour, 0.45), width + 2.2)
        self.strokes([pts], colour, width)

    def shine(self, cx, cy, rx, ry, rot=-30):
        self.doc.add('ellipse', cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), fill='#ffffff',
                     opacity='0.55', transform=f'rotate({rot} {cx} {cy})')
        self.doc.add('circle', cx=float(cx + rx * 0.9), cy=float(cy + ry * 1.6), r=float(max(1.6, ry * 0.35)),
                     fill='#ffffff', opacity='0.7')


INK = '#35262e'


class FlatPainter:
    """Flat shapes, one ink outline, on a round badge of the fruit's own tint."""

    def __init__(self, doc=None):
        self.doc = doc or Doc()

    def begin(self, badge='#fde9b8'):
        self.doc.add('circle', cx=64.0, cy=64.0, r=58.0, fill=badge, stroke=darker(badge, 0.28),
                     stroke_width=5.0)
        self.doc.add('circle', cx=64.0, cy=64.0, r=50.0, fill='none', stroke='#ffffff', stroke_width=2.5,
                     opacity='0.8')
        self.doc.group('translate(64 64) scale(0.74) translate(-64 -64)')

    def finish(self):
        self.doc.end_group()
        return self.doc

    def shadow(self, cx, cy, rx, ry):
        pass

    def body(self, pts, colour, rim=None, width=None, light=None):
        self.doc.shape(pts, fill=darker(colour, 0.22), stroke=INK, stroke_width=5.0, stroke_linejoin='round')
        cx, cy = geom.centroid(pts)
        self.doc.shape(geom.move(geom.inset(pts, 0.84, (cx, cy)), -2.5, -3.0), fill=colour)

    def fill(self, pts, colour, opacity=None, rim=None, width=None):
        self.doc.shape(pts, fill=colour, opacity=opacity, stroke=INK if rim else None,
                       stroke_width=3.0 if rim else None, stroke_linejoin='round')

    def dots(self, centres, r, colour, opacity=None):
        for x, y in centres:
            self.doc.add('circle', cx=float(x), cy=float(y), r=float(r * 1.15), fill=colour, opacity=opacity)

    def seeds(self, centres, length, width, colour, towards):
        for x, y in centres:
            self.doc.shape(_teardrop(x, y, length * 1.1, width * 1.15, towards), fill=colour)

    def strokes(self, lines, colour, width, opacity=None):
        for line in lines:
            self.doc.shape(line, closed=False, fill='none', stroke=colour, stroke_width=float(width * 1.25),
                           stroke_linecap='round', stroke_linejoin='round', opacity=opacity)

    def leaf(self, x, y, angle, length, width, colour='#4caf3a'):
        self.doc.shape(_leaf(x, y, angle, length, width), fill=colour, stroke=INK, stroke_width=4.0,
                       stroke_linejoin='round')
        self.strokes([_midrib(x, y, angle, length)], INK, 2.0)

    def stem(self, pts, width, colour='#7a4e2a'):
        self.doc.shape(pts, closed=False, fill='none', stroke=INK, stroke_width=float(width + 5),
                       stroke_linecap='round', stroke_linejoin='round')
        self.doc.shape(pts, closed=False, fill='none', stroke=colour, stroke_width=float(width),
                       stroke_linecap='round', stroke_linejoin='round')

    def shine(self, cx, cy, rx, ry, rot=-30):
        self.doc.add('ellipse', cx=float(cx), cy=float(cy), rx=float(rx * 0.8), ry=float(ry * 0.8),
                     fill='#ffffff', opacity='0.9', transform=f'rotate({rot} {cx} {cy})')


def _leaf(x, y, angle, length, width):
    """A pointed leaf growing from (x, y) in direction `angle` (degrees from up, clockwise)."""
    side = geom.catmull([(0, 0), (width * 0.55, -length * 0.3), (width * 0.45, -length * 0.7), (0, -length),
                         (-width * 0.45, -length * 0.7), (-width * 0.55, -length * 0.3)], samples=10)
    return geom.move(geom.turn(side, angle), x, y)


def _midrib(x, y, angle, length):
    return geom.move(geom.turn([(0, -length * 0.05), (0, -length * 0.8)], angle), x, y)


def _teardrop(x, y, length, width, towards):
    ang = math.degrees(math.atan2(towards[0] - x, -(towards[1] - y)))
    pts = geom.catmull([(0, -length / 2), (width / 2, length * 0.15), (0, length / 2), (-width / 2, length * 0.15)],
                       samples=8)
    return geom.move(geom.turn(pts, ang), x, y)
