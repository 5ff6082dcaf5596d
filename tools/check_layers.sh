#!/usr/bin/env bash
# Fails on an include that crosses the layers the wrong way (docs/ARCHITECTURE.md, "Layers"):
#  - game code (board/ game/ menu/ startup/ ui/) including a backend (platform/sdl/,
#    platform/web/, platform/headless/), SDL or emscripten;
#  - the engine layer (platform/ without its backends) including a backend, SDL or emscripten;
#  - platform/ including game code or app/;
#  - a cycle among the game code's folders.
# Usage: tools/check_layers.sh [ROOT]   (prints each wrong include as FILE:LINE: ...)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

game_folders=(board game menu startup ui)
backend='platform/(sdl|web|headless)/'
system_backend='(SDL|SDL2/|emscripten)'
failed=0

# The includes of the C++ files under the given folders: FILE:LINE:TARGET, one a line.
includes() {
  find "$@" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 2>/dev/null | sort -z |
    xargs -0 -r grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' |
    sed -E 's/^([^:]+):([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]+)[>"].*/\1:\2:\3/'
}

wrong() {  # wrong RULE < FILE:LINE:TARGET lines
  local rule=$1 line
  while IFS= read -r line; do
    echo "check_layers: ${line%:*}: includes ${line##*:}: $rule"
    failed=1
  done
}

wrong "game code talks to the platform through its interfaces, never a backend" < <(
  includes "${game_folders[@]}" | grep -E ":($backend|$system_backend)" || true)
wrong "the engine layer stays backend-neutral" < <(
  includes platform | grep -vE "^$backend" | grep -E ":($backend|$system_backend)" || true)
wrong "platform/ knows no game code" < <(
  includes platform | grep -E ':(board|game|menu|startup|ui|app)/' || true)

# Folder edges "from to" of the game code; tsort names the folders of any cycle.
edges=$(includes "${game_folders[@]}" |
  sed -nE 's#^([a-z_]+)/[^:]*:[0-9]+:([a-z_]+)/.*#\1 \2#p' |
  grep -E "^[a-z_]+ ($(IFS='|'; echo "${game_folders[*]}"))\$" | awk '$1 != $2' | sort -u || true)
cycle=""
if [ -n "$edges" ]; then cycle=$(tsort <<<"$edges" 2>&1 >/dev/null || true); fi
if [ -n "$cycle" ]; then
  loop=$(sed -n 's/^tsort: \([a-z_]*\)$/\1/p' <<<"$cycle" | sort -u | tr '\n' ' ')
  echo "check_layers: a folder cycle among the game code: ${loop}"
  while read -r from to; do
    case " $loop " in *" $from "*) ;; *) continue ;; esac
    case " $loop " in *" $to "*) ;; *) continue ;; esac
    includes "$from" | grep -E ":$to/" | sed 's/^/  /'
  done <<<"$edges"
  failed=1
fi

if [ "$failed" -ne 0 ]; then
  echo "check_layers: FAILED"
  exit 1
fi
echo "check_layers: every include keeps to its layer"
