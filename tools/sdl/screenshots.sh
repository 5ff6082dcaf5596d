#!/usr/bin/env bash
# Offscreen screenshots of the menu, a level start on a wide, a middle and a narrow screen, the
# final panel, and the help page in English and in Simplified Chinese, into build/sdl/screenshots.
# With GPU=1 the narrow screen's menu, level start and final panel again, drawn by SDL's OpenGL
# renderer on Mesa under an Xvfb display of its own (gl_narrow_*.png), to set beside the
# software renderer's.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD=${BUILD:-build/sdl}
cmake -S . -B "$BUILD" -DGAME_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD" --target sdl_screenshots -j "$(nproc)" >/dev/null
OUT="$BUILD/screenshots"
mkdir -p "$OUT"
SHOTS="$BUILD/tests/sdl/sdl_screenshots"
export SDL_AUDIODRIVER=dummy
if [ "${GPU:-0}" = 1 ]; then
  python3 tools/sdl/on_gpu.py "$SHOTS" "$OUT" gl_narrow 1080x2340 English
  echo "OpenGL screenshots in $OUT"
  exit 0
fi
"$SHOTS" "$OUT" wide 1920x1080 English
"$SHOTS" "$OUT" middle 1080x1920 English
"$SHOTS" "$OUT" narrow 1080x2340 English
"$SHOTS" "$OUT" en 1080x2340 English help
"$SHOTS" "$OUT" zh 1080x2340 ChineseSimplified help
echo "screenshots in $OUT"
