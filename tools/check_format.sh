#!/usr/bin/env bash
# Fails when a C++ file of the project does not match .clang-format. Files copied into other
# projects' builds keep those projects' style and are listed below.
# Usage: tools/check_format.sh [--fix]
set -euo pipefail
cd "$(dirname "$0")/.."
keep_their_style=(tools/web/freetype_modules.h third_party/nanosvg/nanosvg.h third_party/nanosvg/nanosvgrast.h)
mapfile -t files < <(git ls-files '*.cpp' '*.h' | grep -vxF -f <(printf '%s\n' "${keep_their_style[@]}"))
if [ "${1:-}" = --fix ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
failed=0
for f in "${files[@]}"; do
  if ! clang-format --dry-run --Werror "$f" 2>/dev/null; then
    echo "check_format: $f differs from .clang-format (tools/check_format.sh --fix mends it)"
    failed=1
  fi
done
exit "$failed"
