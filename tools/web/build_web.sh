#!/usr/bin/env bash
# Builds the game for the browser into build/web/dist/ (index.html, .js, .wasm, .data, manifest,
# icons): the web prefix first (cached), then the `web` CMake preset.
# Usage: tools/web/build_web.sh
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
"$root/tools/web/build_deps.sh"
# shellcheck source=tools/web/ensure_packages.sh
. "$root/tools/web/ensure_packages.sh"
# The text font packed into the data file and the tools that make the content smaller.
ensure_packages fonts-dejavu-core vorbis-tools pngquant python3-fonttools
# Debian's node does not search Debian's node modules; emcc needs them for optimised links.
export NODE_PATH=/usr/share/nodejs
echo "web: building the web preset"
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)"
echo "web: built $root/build/web/dist"
