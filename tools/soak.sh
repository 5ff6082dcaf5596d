#!/usr/bin/env bash
# The soak: the autoplay player through LEVELS levels (default 500) spread over every
# difficulty, level, fruit style and screen band, with wrong taps, hints and the invariant
# checks after every frame, in the sanitizer build, in short runs; the soak fails when a run
# fails (an invariant, a sanitizer report, a leak, a level not finished).
# Memory growth from level to level is judged on long runs only, where noise averages out:
# SOAK_GROWTH_RUNS runs (default 3, one per screen band) of SOAK_GROWTH_LEVELS levels each
# (default 100, at least 100), in the same build. The figure of each is the least-squares slope
# of the per-level peak resident memory over the last half of its levels (the first half warms
# the caches and fills the sanitizer's quarantine of freed memory); the soak fails when one is
# above SOAK_MAX_GROWTH_KB per level (default 512; clean runs level off near 50 KB per level,
# a leak of 1 MB per level is well above). The short runs' slopes, over as few as 7 levels,
# are shown but gate nothing: they swing by hundreds of KB either way.
#   tools/soak.sh [LEVELS]       (0: the growth runs only)
# Settings (environment): SOAK_BUILD (build folder, default build/asan, configured from the
# asan preset when missing), SOAK_JOBS (runs at once, default half the cores),
# SOAK_LEVELS_PER_RUN (default 10), SOAK_GROWTH_RUNS, SOAK_GROWTH_LEVELS, SOAK_MAX_GROWTH_KB,
# SOAK_OUT (where logs and samples go, default BUILD/soak).
set -euo pipefail
SELF="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"
cd "$(dirname "$0")/.."
LEVELS=${1:-500}
BUILD=${SOAK_BUILD:-build/asan}
JOBS=${SOAK_JOBS:-$(($(nproc) / 2 > 0 ? $(nproc) / 2 : 1))}
PER=${SOAK_LEVELS_PER_RUN:-10}
MAX_GROWTH_KB=${SOAK_MAX_GROWTH_KB:-512}
GROWTH_RUNS=${SOAK_GROWTH_RUNS:-3}
GROWTH_LEVELS=${SOAK_GROWTH_LEVELS:-100}
if ((GROWTH_LEVELS < 100)); then
  echo "soak: SOAK_GROWTH_LEVELS must be at least 100 (a shorter slope is noise), not $GROWTH_LEVELS" >&2
  exit 2
fi
OUT=${SOAK_OUT:-$BUILD/soak}
GAME=$BUILD/app/orchard-pairs

# The combinations: 10 difficulty/level pairs x 3 fruit styles x 3 screen bands.
DIFF_LEVELS=("0 0" "0 1" "0 2" "1 0" "1 1" "1 2" "1 3" "10 0" "10 1" "10 2")
SCREENS=("1536x2048" "1080x1920" "1080x2340")  # wide, middle, narrow
BANDS=("wide" "middle" "narrow")

# One run: plays its levels while a sampler reads VmRSS; writes NAME.samples as
# "seconds levels_done rss_kb" lines and NAME.result as one line of figures. A short run
# ("run", R from 0) plays combination R; a growth run ("growth", R from 0) the levels of one
# combination of screen band R.
run_one() {
  local kind=$1 r=$2 levels=$3
  # 13 is prime to 90: 90 runs play every combination, and the first 8 already every
  # difficulty, fruit style and screen band. Growth runs: bands 0, 1, 2 with a mid-size board.
  local c=$(((r * 13) % 90))
  [[ "$kind" == growth ]] && c=$((45 + r % 3))
  local band=$((c % 3)) fruit=$(((c / 3) % 3))
  local dl=(${DIFF_LEVELS[$((c / 9))]})
  local log="$OUT/$kind$r"
  local start=$EPOCHREALTIME
  ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:quarantine_size_mb=8:malloc_context_size=10} \
    UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1} \
    "$GAME" --headless --autoplay --seed $((5000 + r)) --fps 30 --max-frames $((levels * 1440)) \
    --screen "${SCREENS[$band]}" --difficulty "${dl[0]}" --level "${dl[1]}" --fruit "$fruit" \
    --levels "$levels" --mistakes 0.3 --use-hints --check-invariants \
    >"$log.out" 2>"$log.err" &
  local pid=$!
  : >"$log.samples"
  while kill -0 "$pid" 2>/dev/null; do
    local rss done_levels
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    done_levels=$(grep -c '^level ' "$log.out" 2>/dev/null || true)
    [[ -n "$rss" ]] && echo "$EPOCHREALTIME ${done_levels:-0} $rss" >>"$log.samples"
    sleep 0.1
  done
  local code=0
  wait "$pid" || code=$?
  local finished
  finished=$(grep -c '^level ' "$log.out" || true)
  # Per level the largest RSS seen while it was played; the growth is the least-squares slope
  # of those peaks from level 4 on in a short run, over the last half in a growth run (the
  # first levels warm the caches and fill the sanitizer's quarantine of freed memory).
  local from=4
  [[ "$kind" == growth ]] && from=$((finished / 2 + 1))
  awk -v name="$kind$r" -v code="$code" -v want="$levels" -v got="$finished" -v t0="$start" \
    -v what="d${dl[0]} l${dl[1]} fruit $fruit ${BANDS[$band]}" -v now="$EPOCHREALTIME" -v from="$from" '
    { k = $2 + 1; if ($3 > peak[k]) peak[k] = $3; if ($3 > max) max = $3 }
    END {
      n = 0; sx = sy = sxx = sxy = 0
      for (k = from; k <= got; k++) if (k in peak) { n++; sx += k; sy += peak[k]; sxx += k * k; sxy += k * peak[k] }
      growth = (n >= 2) ? (n * sxy - sx * sy) / (n * sxx - sx * sx) : 0
      last = (got in peak) ? peak[got] : max
      printf "%s %s levels %d/%d exit %d wall %.1fs rss_kb first %d last %d max %d growth_kb_per_level %d\n",
        name, what, got, want, code, now - t0, peak[1], last, max, growth
    }' "$log.samples" >"$log.result"
}

if [[ "${1:-}" == "--run" ]]; then
  run_one "$2" "$3" "$4"
  exit 0
fi

if [[ ! -x "$GAME" ]]; then
  if [[ "$BUILD" == build/asan && ! -f build/asan/CMakeCache.txt ]]; then
    cmake --preset asan >/dev/null
  fi
  cmake --build "$BUILD" --target orchard-pairs -j "$(nproc)" >/dev/null
fi
rm -rf "$OUT"
mkdir -p "$OUT"

RUNS=$(((LEVELS + PER - 1) / PER))
export OUT

echo "soak: $LEVELS levels in $RUNS runs of up to $PER, and $GROWTH_RUNS growth runs of" \
  "$GROWTH_LEVELS levels, $JOBS at once, from $GAME"
T0=$SECONDS
{
  # The long growth runs first, so that the short ones fill the time they take.
  for ((r = 0; r < GROWTH_RUNS; r++)); do echo "growth $r $GROWTH_LEVELS"; done
  for ((r = 0; r < RUNS; r++)); do
    n=$PER
    if ((r == RUNS - 1)); then n=$((LEVELS - PER * (RUNS - 1))); fi
    echo "run $r $n"
  done
} | xargs -P "$JOBS" -L 1 "$SELF" --run
WALL=$((SECONDS - T0))

shopt -s nullglob
cat "$OUT"/run*.result "$OUT"/growth*.result | sort -V >"$OUT/summary.txt"
cat "$OUT/summary.txt"
awk -v wall="$WALL" -v limit="$MAX_GROWTH_KB" -v levels="$((LEVELS + GROWTH_RUNS * GROWTH_LEVELS))" '
  { split($8, a, "/"); got_levels += a[1]
    if ($10 != 0) failed++
    growth = ($1 ~ /^growth/)
    if (growth && $NF > limit) grew++
    if (growth && (long_runs == 0 || $NF > max_growth)) max_growth = $NF
    if (!growth && (short_runs == 0 || $NF > max_short)) max_short = $NF
    if (!growth && (short_runs == 0 || $NF < min_short)) min_short = $NF
    long_runs += growth; short_runs += !growth
    if (min_first == 0 || $15 < min_first) min_first = $15
    if ($17 > max_last) max_last = $17
    if ($19 > max_rss) max_rss = $19
    sum_first += $15; sum_last += $17; runs++ }
  END {
    printf "soak: %d of %d levels finished in %d runs, wall %d s; failed runs %d\n", got_levels, levels, runs, wall, failed
    printf "soak: RSS (KB) after the first level: mean %d, smallest %d; after the last: mean %d, largest %d; largest seen %d\n",
      sum_first / runs, min_first, sum_last / runs, max_last, max_rss
    if (short_runs > 0)
      printf "soak: short runs, slope from level 4 on (shown, not judged): %d to %d KB per level\n", min_short, max_short
    if (long_runs > 0)
      printf "soak: growth runs, slope over the last half: largest %d KB per level (limit %d); runs over it: %d\n", max_growth, limit, grew
    exit (failed > 0 || grew > 0 || got_levels < levels) ? 1 : 0
  }' "$OUT/summary.txt" || {
  echo "soak: FAILED; the runs that broke:" >&2
  for f in "$OUT"/run*.result "$OUT"/growth*.result; do
    if ! grep -q " exit 0 " "$f" || [[ "$(basename "$f")" == growth* && $(awk '{print $NF}' "$f") -gt $MAX_GROWTH_KB ]]; then
      cat "$f" >&2
      tail -n 5 "${f%.result}.err" >&2
    fi
  done
  exit 1
}
