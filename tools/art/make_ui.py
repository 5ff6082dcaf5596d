#!/usr/bin/env python3
"""Writes the interface pictures: tile card and markers, menu, heads-up display, adverts, particles.

Usage: tools/art/make_ui.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import ui_ads  # noqa: E402
import ui_board  # noqa: E402
import ui_hud  # noqa: E402
import ui_hud_extra  # noqa: E402
import ui_hud_side  # noqa: E402
import ui_menu  # noqa: E402

RESOURCES = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..', 'content', 'resources'))


def main():
    for module in (ui_board, ui_menu, ui_hud, ui_hud_extra, ui_hud_side, ui_ads):
        for path, draw in module.PICTURES.items():
            target = os.path.join(RESOURCES, path + '.svg')
            os.makedirs(os.path.dirname(target), exist_ok=True)
            draw().save(target)
            print(path)


if __name__ == '__main__':
    main()
