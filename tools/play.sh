#!/usr/bin/env bash
# Installs what the game needs, builds it and plays it: a window when there is a display,
# the autoplay demo headless when there is none. `tools/play.sh web` builds and serves the
# browser version on 127.0.0.1.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "web" ]; then
  tools/web/build_web.sh
  exec tools/web/serve.sh build/web/dist "${@:2}"
fi
tools/install_deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target orchard-pairs
BIN=build/release/app/orchard-pairs
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "play: no display found; running the autoplay demo headless instead"
  exec "$BIN" --headless --autoplay --levels 2 --difficulty 0 --level 0 "$@"
fi
exec "$BIN" "$@"
