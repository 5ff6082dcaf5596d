"""A small SVG writer limited to what the game's renderer draws.

Only paths, circles, ellipses, rects and linear/radial gradients with
percentage coordinates; no text, filters, masks, patterns or clip paths.
"""


def hexrgb(c):
    c = c.lstrip('#')
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def rgbhex(rgb):
    return '#' + ''.join(f'{max(0, min(255, round(v))):02x}' for v in rgb)


def mix(a, b, t):
    """Colour a moved a fraction t towards colour b."""
    ra, rb = hexrgb(a), hexrgb(b)
    return rgbhex(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def lighter(c, t):
    return mix(c, '#ffffff', t)


def darker(c, t):
    return mix(c, '#000000', t)


def num(v):
    s = f'{v:.1f}'
    return s[:-2] if s.endswith('.0') else s


def path_d(pts, closed=True):
    d = 'M' + ' L'.join(f'{num(x)} {num(y)}' for x, y in pts)
    return d + ' Z' if closed else d


def attrs(a):
    return ''.join(f' {k.rstrip("_").replace("_", "-")}="{num(v) if isinstance(v, float) else v}"'
                   for k, v in a.items() if v is not None)


class Doc:
    """One SVG picture: definitions (gradients) and drawing items in order."""

    def __init__(self, width=128, height=128):
        self.width, self.height = width, height
        self.defs, self.items = [], []
        self.count = 0

    def _id(self, kind):
        self.count += 1
        return f'{kind}{self.count}'

    def radial(self, stops, cx='38%', cy='32%', r='70%', fx=None, fy=None, user=None):
        """A radial gradient; stops are (offset %, colour[, opacity]). Returns url(...)."""
        gid = self._id('r')
        if user:
            ux, uy, ur = user
            head = f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse"' \
                   f' cx="{num(ux)}" cy="{num(uy)}" r="{num(ur)}">'
        else:
            head = f'<radialGradient id="{gid}"{attrs(dict(cx=cx, cy=cy, r=r, fx=fx, fy=fy))}>'
        self.defs.append(head + self._stops(stops) + '</radialGradient>')
        return f'url(#{gid})'

    def linear(self, stops, x1='0%', y1='0%', x2='0%', y2='100%'):
        gid = self._id('l')
        self.defs.append(f'<linearGradient id="{gid}"{attrs(dict(x1=x1, y1=y1, x2=x2, y2=y2))}>' +
                         self._stops(stops) + '</linearGradient>')
        return f'url(#{gid})'

    @staticmethod
    def _stops(stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = f' stop-opacity="{num(s[2])}"' if len(s) > 2 else ''
            out.append(f'<stop offset="{num(off)}%" stop-color="{col}"{op}/>')
        return ''.join(out)

    def add(self, tag, **a):
        self.items.append(f'<{tag}{attrs(a)}/>')

    def shape(self, pts, closed=True, **a):
        self.add('path', d=path_d(pts, closed), **a)

    def group(self, transform):
        self.items.append(f'<g transform="{transform}">')

    def end_group(self):
        self.items.append('</g>')

    def text(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}"'
                f' viewBox="0 0 {self.width} {self.height}">')
        defs = '<defs>' + ''.join(self.defs) + '</defs>' if self.defs else ''
        return '\n'.join([head, defs] + self.items + ['</svg>']) + '\n'

    def save(self, path):
        with open(path, 'w', encoding='utf-8') as f:
            f.write(self.text())
