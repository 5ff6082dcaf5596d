#!/usr/bin/env python3
"""Writes the help pictures Menu/help_en.png and Menu/help_zh.png (900 x 1400).

The shapes (panel, two small boards with a link line, the button icons) are an SVG
drawn here and rasterised with rsvg-convert; ImageMagick sets the text in DejaVu Sans
(English) and WenQuanYi Micro Hei (Chinese). Installs the fonts and tools if missing.
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import recipes_cluster  # noqa: E402
import recipes_cut  # noqa: E402
import recipes_whole  # noqa: E402
import ui_hud  # noqa: E402
from svgdoc import Doc  # noqa: E402
from ui_ads import face_at  # noqa: E402
from ui_parts import rounded_rect  # noqa: E402

MENU = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..', 'content', 'resources', 'Menu'))
FONTS = {
    'en': ('/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf', '/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf',
           'fonts-dejavu-core'),
    'zh': ('/usr/share/fonts/truetype/wqy/wqy-microhei.ttc', '/usr/share/fonts/truetype/wqy/wqy-microhei.ttc',
           'fonts-wqy-microhei'),
}
TEXTS = {
    'en': {
        'title': 'How to play',
        'rule': 'Tap two tiles with the same fruit. If a line of at most three straight segments '
                '(at most two turns) through empty cells can join them, both vanish.',
        'margin': 'The line may run round the board, through the empty margin.',
        'ok': 'Two turns: joined',
        'no': 'Three turns: not joined',
        'hint': 'Hint shows a pair you can remove: 5 per level on Easy, 3 on Medium.',
        'reshuffle': 'Reshuffle mixes the tiles left: 3 on Easy, 1 on Medium. With no pair left '
                     'the board reshuffles by itself.',
        'clock': 'The clock starts once the tiles have settled. Clear the board fast: your best time for each '
                 'level is kept.',
        'close': 'Tap anywhere to close',
    },
    'zh': {
        'title': '游戏说明',
        'rule': '点击两个相同的水果。如果能用不超过三段直线（最多转两个弯）穿过空格把它们连起来，两个水果就会消除。',
        'margin': '连线可以绕到棋盘外面的空白边上。',
        'ok': '转两个弯：可以连',
        'no': '转三个弯：不能连',
        'hint': '提示：显示一对可以消除的水果。简单每关 5 次，中等每关 3 次。',
        'reshuffle': '重排：打乱剩下的方块。简单 3 次，中等 1 次。没有可以消除的一对时会自动重排。',
        'clock': '计时：方块落定后开始计时。尽快清空棋盘，每一关都会记下你的最好成绩。',
        'close': '点击任意处关闭',
    },
}

W, H = 900, 1400
BOARD_TOP = 350
CELL = 56
# Two small boards of 5 x 3 tiles with a margin of one cell; None is an empty cell.
A, O, G, P, K, S = (recipes_whole.apple, recipes_whole.orange, recipes_cluster.grapes, recipes_whole.pear,
                    recipes_cut.kiwi_slice, recipes_cut.strawberry)
JOINED = ([[A, O, G, A, P], [K, S, O, P, G], [G, P, K, S, O]],
          [(0, 0), (0, -1), (3, -1), (3, 0)])
NOT_JOINED = ([[O, G, P, None, K], [A, S, K, A, G], [P, O, G, S, O]],
              [(0, 1), (-1, 1), (-1, -1), (3, -1), (3, 1)])


def board(d, x, y, layout, colour):
    tiles, path = layout
    cols, rows = len(tiles[0]), len(tiles)
    d.shape(rounded_rect(x, y, (cols + 2) * CELL, (rows + 2) * CELL, 18), fill='#e6f2dc', stroke='#b8cca8',
            stroke_width=2.0)
    d.shape(rounded_rect(x + CELL - 4, y + CELL - 4, cols * CELL + 8, rows * CELL + 8, 10), fill='#cfe4c0')
    centre = lambda c, r: (x + (c + 1.5) * CELL, y + (r + 1.5) * CELL)
    for r, row in enumerate(tiles):
        for c, recipe in enumerate(row):
            if recipe:
                face_at(d, recipe, x + (c + 1) * CELL + 2, y + (r + 1) * CELL + 2, CELL - 4)
    line = [centre(c, r) for c, r in path]
    for stroke, width in (('#ffffff', 11.0), (colour, 6.0)):
        d.shape(line, closed=False, fill='none', stroke=stroke, stroke_width=width, stroke_linecap='round',
                stroke_linejoin='round')
    return (cols + 2) * CELL


def mark(d, cx, cy, ok):
    d.add('circle', cx=float(cx), cy=float(cy), r=22.0, fill='#3aa03a' if ok else '#d83a2a', stroke='#ffffff',
          stroke_width=3.0)
    if ok:
        d.shape([(cx - 11, cy), (cx - 3, cy + 9), (cx + 12, cy - 9)], closed=False, fill='none',
                stroke='#ffffff', stroke_width=6.0, stroke_linecap='round', stroke_linejoin='round')
    else:
        for a, b in (((-9, -9), (9, 9)), ((9, -9), (-9, 9))):
            d.add('line', x1=float(cx + a[0]), y1=float(cy + a[1]), x2=float(cx + b[0]), y2=float(cy + b[1]),
                  stroke='#ffffff', stroke_width=6.0, stroke_linecap='round')


def clock_icon(d, cx, cy, r):
    d.add('circle', cx=float(cx), cy=float(cy), r=float(r), fill='#ffffff', stroke='#3a6ab0',
          stroke_width=float(r * 0.16))
    d.shape([(cx, cy - r * 0.62), (cx, cy), (cx + r * 0.45, cy + r * 0.25)], closed=False, fill='none',
            stroke='#3a2a22', stroke_width=float(r * 0.13), stroke_linecap='round', stroke_linejoin='round')


def icon(d, picture, x, y, size):
    d.group(f'translate({x} {y}) scale({size / 128:.4f})')
    d.items.extend(picture.items)
    d.defs.extend(picture.defs)
    d.end_group()


ICON_ROWS = (('hint', 780), ('reshuffle', 945), ('clock', 1110))


def panel():
    d = Doc(W, H)
    d.add('rect', x=0.0, y=0.0, width=float(W), height=float(H), fill='#c9803a')
    d.shape(rounded_rect(24, 24, W - 48, H - 48, 40), fill='#fbf6ea', stroke='#8a5a22', stroke_width=4.0)
    width = board(d, 34, BOARD_TOP, JOINED, '#3aa03a')
    mark(d, 34 + width - 20, BOARD_TOP + 12, True)
    board(d, 34 + width + 32, BOARD_TOP, NOT_JOINED, '#d83a2a')
    mark(d, W - 54, BOARD_TOP + 12, False)
    for name, y in ICON_ROWS:
        if name == 'clock':
            clock_icon(d, 110, y + 50, 46)
        else:
            picture = ui_hud.hint_button() if name == 'hint' else ui_hud.reshuffle_button()
            icon(d, _renamed(picture, name), 50, y - 8, 120)
    return d


def _renamed(picture, prefix):
    """The same picture with gradient ids that cannot clash with the panel's own."""
    for i, text in enumerate(picture.defs):
        picture.defs[i] = text.replace('id="', f'id="{prefix}')
    picture.items = [item.replace('url(#', f'url(#{prefix}') for item in picture.items]
    return picture


def need(tool, package):
    if shutil.which(tool) is None:
        subprocess.run(['apt-get', 'install', '-y', package], check=True)


def caption(work, name, text, font, size, width, colour='#3a2a22', gravity='West'):
    out = os.path.join(work, name + '.png')
    subprocess.run(['convert', '-background', 'none', '-fill', colour, '-font', font, '-pointsize', str(size),
                    '-size', f'{width}x', '-gravity', gravity, 'caption:' + text, out], check=True)
    return out


def main():
    need('rsvg-convert', 'librsvg2-bin')
    need('convert', 'imagemagick')
    work = tempfile.mkdtemp()
    try:
        panel().save(os.path.join(work, 'panel.svg'))
        subprocess.run(['rsvg-convert', '-w', str(W), '-h', str(H), os.path.join(work, 'panel.svg'), '-o',
                        os.path.join(work, 'panel.png')], check=True)
        for lang, texts in TEXTS.items():
            regular, bold, package = FONTS[lang]
            if not os.path.exists(regular):
                subprocess.run(['apt-get', 'install', '-y', package], check=True)
            parts = [
                (caption(work, 'title', texts['title'], bold, 60, 780, '#8a4a12', 'Center'), 60, 56),
                (caption(work, 'rule', texts['rule'], regular, 30, 810), 46, 140),
                (caption(work, 'margin', texts['margin'], regular, 28, 810, '#2a6a2a'), 46, 258),
                (caption(work, 'ok', texts['ok'], bold, 26, 392, '#2a7a2a', 'Center'), 34, BOARD_TOP + 298),
                (caption(work, 'no', texts['no'], bold, 26, 392, '#a82a1a', 'Center'), 474, BOARD_TOP + 298),
                (caption(work, 'close', texts['close'], regular, 28, 780, '#8a7a6a', 'Center'), 60, 1290),
            ]
            for name, y in ICON_ROWS:
                parts.append((caption(work, name, texts[name], regular, 30, 660), 190, y))
            command = ['convert', os.path.join(work, 'panel.png')]
            for path, x, y in parts:
                command += [path, '-geometry', f'+{x}+{y}', '-composite']
            target = os.path.join(MENU, f'help_{lang}.png')
            subprocess.run(command + ['-strip', target], check=True)
            print(target)
    finally:
        shutil.rmtree(work)


if __name__ == '__main__':
    main()
