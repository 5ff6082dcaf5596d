#!/usr/bin/env bash
# Builds tools/web/smoke/smoke.c against the web prefix into build/web-smoke/ (index.html, .js,
# .wasm, .data, manifest and icons): proof that the prefix and the page shell work together.
# Usage: tools/web/build_smoke.sh        (runs tools/web/build_deps.sh first)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build_dir=${WEB_BUILD_DIR:-$root/build}
prefix=$build_dir/web-prefix
out=$build_dir/web-smoke
web=$root/platform/web

"$root/tools/web/build_deps.sh"
export NODE_PATH=/usr/share/nodejs

mkdir -p "$out"
# Without these the page fails with "autoResumeAudioContext is not defined".
# shellcheck disable=SC2016 # the $ names are Emscripten's, not the shell's
library_funcs='-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall'
# Link the libraries by path: -lSDL2_mixer and friends would ask for Emscripten's ports.
emcc -O2 "$root/tools/web/smoke/smoke.c" -o "$out/index.html" \
  -I"$prefix/include/SDL2" \
  "$prefix/lib/libSDL2_ttf.a" "$prefix/lib/libfreetype.a" "$prefix/lib/libSDL2_image.a" \
  "$prefix/lib/libSDL2_mixer.a" "$prefix/lib/libSDL2.a" \
  "$library_funcs" \
  -sALLOW_MEMORY_GROWTH=1 -sMINIFY_HTML=0 -lidbfs.js \
  --shell-file "$web/shell.html" \
  --preload-file "$web/icon-512.png@/smoke/icon.png"
cp "$web/manifest.webmanifest" "$web/icon-192.png" "$web/icon-512.png" "$web/icon-maskable-512.png" "$out/"
echo "web-smoke: built $out/index.html"
