#!/usr/bin/env bash
# Fails on an include that crosses the layers the wrong way (docs/ARCHITECTURE.md, "Layers"):
#  - game code (board/ game/ menu/ startup/ ui/) including a backend (platform/sdl/,
#    platform/web/, platform/headless/), SDL or emscripten;
#  - the engine layer (platform/ without its backends) including a backend, SDL or emscripten;
#  - platform/ including game code, common/ or app/, or naming a scene or a screen band (the
#    game's facts, declared once in common/);
#  - common/ including anything but the standard library and common/ itself;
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
  includes platform | grep -E ':(board|game|menu|startup|ui|common|app)/' || true)
wrong "common/ holds the game's facts on the standard library alone" < <(
  includes common | grep -E ':[^:]*/' | grep -vE ':common/[^:]*$' || true)
wrong "common/ holds the game's facts on the standard library alone" < <(
  includes common | grep -E ":$system_backend" || true)

# The game's facts by name: the scenes' names (from common/scene_names.h) as quoted strings,
# and the names common/ declares for scenes and screen bands.
scenes=$(sed -n '/kSceneNames = {/,/};/p' common/scene_names.h | grep -oE '"[A-Za-z0-9_]+"' |
  paste -sd'|' -)
facts='(\bScene::|\b(SceneName|GameSceneFor|IsGameScene|kSceneNames|ScreenBand|ScreenBandOf|kScreenBands|ScreenBandLimits|IsTallScreen)\b)'
while IFS=: read -r file line name; do
  echo "check_layers: $file:$line: names $name: the engine knows no scene and no band"
  failed=1
done < <(find platform -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z |
  xargs -0 -r grep -HnoE "(${scenes:-\"\"}|$facts)" || true)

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
