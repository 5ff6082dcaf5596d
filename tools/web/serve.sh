#!/usr/bin/env bash
# Serves a built web folder and prints its address; Ctrl-C stops it. On 127.0.0.1 unless
# --host says otherwise (--host 0.0.0.0: every device of this machine's networks can read it).
# Usage: tools/web/serve.sh DIR [PORT] [--host ADDRESS]   (PORT defaults to 8080)
set -euo pipefail

usage() {
  echo "usage: tools/web/serve.sh DIR [PORT] [--host ADDRESS]" >&2
  exit 2
}
dir=""
port=8080
host=()
while [ $# -gt 0 ]; do
  case "$1" in
    --host)
      [ $# -ge 2 ] || usage
      host=(--host "$2")
      shift 2
      ;;
    *)
      if [ -z "$dir" ]; then dir="$1"; elif [ "$port" = 8080 ]; then port="$1"; else usage; fi
      shift
      ;;
  esac
done
[ -n "$dir" ] || usage
if [ ! -f "$dir/index.html" ]; then
  echo "serve: $dir/index.html not found: build the web folder first" >&2
  exit 1
fi
exec node "$(dirname "${BASH_SOURCE[0]}")/static_server.mjs" "$dir" "$port" "${host[@]}"
