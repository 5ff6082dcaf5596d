#!/usr/bin/env bash
# Serves a built web folder on 127.0.0.1 and prints its address; Ctrl-C stops it.
# Usage: tools/web/serve.sh DIR [PORT]   (PORT defaults to 8080)
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: tools/web/serve.sh DIR [PORT]" >&2
  exit 2
fi
if [ ! -f "$1/index.html" ]; then
  echo "serve: $1/index.html not found: build the web folder first" >&2
  exit 1
fi
exec node "$(dirname "${BASH_SOURCE[0]}")/static_server.mjs" "$1" "${2:-8080}"
