#!/usr/bin/env python3
"""Writes the face tables of tools/art/face_table.py to the two files that carry them:
common/face_tables.h, which the game compiles, and content/faces.json, which the tests and
the art scripts read.

Usage: tools/art/write_face_tables.py          write both files
       tools/art/write_face_tables.py --check  exit 1, naming each file that differs
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from face_table import FOLDER_STYLE1, FOLDER_STYLES02, STYLE0, STYLE1, STYLE2  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
HEADER = os.path.join(ROOT, 'common', 'face_tables.h')
JSON = os.path.join(ROOT, 'content', 'faces.json')


def header_text():
    def table(name, faces):
        rows = ''.join(f'    "{face}",\n' for face in faces)
        return f'inline constexpr std::array<std::string_view, {len(faces)}> {name} = {{\n{rows}}};\n'

    return ('#pragma once\n'
            '// Face picture names of the three fruit styles, in table order. Written by\n'
            '// tools/art/write_face_tables.py from tools/art/face_table.py: change them there.\n'
            '#include <array>\n'
            '#include <string_view>\n'
            '\n'
            'namespace faces {\n'
            '\n'
            '// clang-format off\n' + table('kStyle0', STYLE0) + '\n' + table('kStyle2', STYLE2) +
            '\n' + table('kStyle1', STYLE1) + '// clang-format on\n'
            '\n'
            f'inline constexpr std::string_view kFolderStyles02 = "{FOLDER_STYLES02}";\n'
            f'inline constexpr std::string_view kFolderStyle1 = "{FOLDER_STYLE1}";\n'
            '\n'
            '}  // namespace faces\n')


def json_text():
    return json.dumps({'style0': STYLE0, 'style2': STYLE2, 'style1': STYLE1}, indent=2) + '\n'


def outputs():
    return ((HEADER, header_text()), (JSON, json_text()))


def write():
    for path, text in outputs():
        with open(path, 'w', encoding='utf-8') as f:
            f.write(text)


def check():
    stale = []
    for path, text in outputs():
        try:
            with open(path, encoding='utf-8') as f:
                same = f.read() == text
        except OSError:
            same = False
        if not same:
            stale.append(os.path.relpath(path, ROOT))
    for path in stale:
        print(f'{path} differs from tools/art/face_table.py: run tools/art/write_face_tables.py',
              file=sys.stderr)
    return 1 if stale else 0


if __name__ == '__main__':
    if sys.argv[1:] == ['--check']:
        sys.exit(check())
    if sys.argv[1:]:
        sys.exit(__doc__)
    write()
