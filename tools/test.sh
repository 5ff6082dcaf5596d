#!/usr/bin/env bash
# Installs what the build needs, builds, and runs every test: the debug build with warnings
# as errors (conversions and shadowing included) and clang-tidy over it, the same suite again under AddressSanitizer + UndefinedBehaviorSanitizer, and
# the browser build in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install_deps.sh
JOBS=$(nproc)

echo "== include layers, the maps of the code, and the format"
tools/check_layers.sh
tools/check_doc_paths.sh
tools/check_format.sh

echo "== build (debug, warnings as errors)"
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$JOBS"
echo "== tests"
ctest --preset ci -j "$JOBS"
echo "== clang-tidy (bugprone, performance) over the files the debug build compiles"
JOBS=$JOBS tools/check_tidy.sh build/ci
echo "== offscreen screenshots (kept under build/ci/screenshots), and with OpenGL on Mesa"
BUILD=build/ci tools/sdl/screenshots.sh
BUILD=build/ci GPU=1 tools/sdl/screenshots.sh

echo "== build (AddressSanitizer + UndefinedBehaviorSanitizer)"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$JOBS"
echo "== tests under the sanitizers"
ctest --preset asan -j "$JOBS"
echo "== a short soak under the sanitizers (tools/soak.sh runs the long one)"
SOAK_LEVELS_PER_RUN=5 SOAK_MAX_GROWTH_KB=4096 tools/soak.sh 40
tools/web/test_web.sh
