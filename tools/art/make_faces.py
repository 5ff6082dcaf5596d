#!/usr/bin/env python3
"""Writes every fruit face picture, and the face tables (write_face_tables.py).

Usage: tools/art/make_faces.py  (from anywhere; paths are relative to the checkout)
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import write_face_tables  # noqa: E402
from face_table import FLAT, FOLDER_STYLE1, FOLDER_STYLES02, GLOSSY, STYLE0, STYLE1, STYLE2  # noqa: E402
from painters import FlatPainter, GlossyPainter  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
CONTENT = os.path.join(ROOT, 'content')
RESOURCES = os.path.join(CONTENT, 'resources')


def draw_glossy(name):
    painter = GlossyPainter()
    painter.begin()
    GLOSSY[name](painter)
    return painter.finish()


def draw_flat(name):
    recipe, badge = FLAT[name]
    painter = FlatPainter()
    painter.begin(badge)
    recipe(painter)
    return painter.finish()


def recipe_of(draw):
    """The recipe function beneath any preset arguments."""
    return getattr(draw, 'func', draw)


def shared_recipes(names, recipe):
    """Faces of one style drawn by the same recipe: they could differ in colour alone."""
    seen, shared = {}, []
    for name in names:
        fn = recipe_of(recipe(name))
        if fn in seen:
            shared.append(f'{seen[fn]} and {name}')
        seen[fn] = name
    return shared


def main():
    missing = [n for n in STYLE0 + STYLE2 if n not in GLOSSY] + [n for n in STYLE1 if n not in FLAT]
    if missing:
        sys.exit('no recipe for: ' + ', '.join(missing))
    shared = (shared_recipes(STYLE0, GLOSSY.get) + shared_recipes(STYLE2, GLOSSY.get) +
              shared_recipes(STYLE1, lambda n: FLAT[n][0]))
    if shared:
        sys.exit('faces of one style share a recipe: ' + '; '.join(shared))
    for folder, names, draw in ((FOLDER_STYLES02, sorted(set(STYLE0 + STYLE2)), draw_glossy),
                                (FOLDER_STYLE1, STYLE1, draw_flat)):
        os.makedirs(os.path.join(RESOURCES, folder), exist_ok=True)
        for name in names:
            draw(name).save(os.path.join(RESOURCES, folder, name + '.svg'))
        print(f'{folder}: {len(names)} faces')
    write_face_tables.write()


if __name__ == '__main__':
    main()
