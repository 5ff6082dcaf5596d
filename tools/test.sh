#!/usr/bin/env bash
# Installs what the build needs, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install_deps.sh
JOBS=$(nproc)

echo "== build (debug, warnings as errors)"
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$JOBS"
echo "== unit and end-to-end tests"
ctest --preset ci -j "$JOBS"
