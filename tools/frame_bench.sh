#!/usr/bin/env bash
# Frame times, peak memory and processor share of the desktop backend (bench_sdl_frames), each
# case in its own process, RUNS times (default 5), pinned to one core; prints the median of the
# runs of every figure. Window cases run under their own Xvfb.
#   tools/frame_bench.sh [RUNS] [FILTER]
# Settings (environment): BENCH_BUILD (default build/release), BENCH_CORE (default the last
# core), BENCH_OUT (where the runs' JSON goes, default BENCH_BUILD/frame_bench), BENCH_BIN (the
# benchmark program, default BENCH_BUILD/bench/sdl/bench_sdl_frames). A frames case gives each
# frame a sixtieth of a second as in play (about half a minute a run; BENCH_UNPACED=1 runs its
# frames back to back); its picture worker is a second thread, so give BENCH_CORE two cores
# ("10,11") for figures a player would see.
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-5}
FILTER=${2:-.}
BUILD=${BENCH_BUILD:-build/release}
CORE=${BENCH_CORE:-$(($(nproc) - 1))}
OUT=${BENCH_OUT:-$BUILD/frame_bench}
BENCH=${BENCH_BIN:-$BUILD/bench/sdl/bench_sdl_frames}
if [ ! -x "$BENCH" ]; then
  tools/install_deps.sh
  cmake --preset release -DGAME_BUILD_BENCH=ON >/dev/null
  cmake --build --preset release -j "$(nproc)" --target bench_sdl_frames
fi
mkdir -p "$OUT"
export SDL_AUDIODRIVER=dummy
CASES=$("$BENCH" --benchmark_list_tests | grep -E -- "$FILTER" || true)
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg), core $CORE"
for c in $CASES; do
  name=${c//\//_}
  for r in $(seq 1 "$RUNS"); do
    cmd=(taskset -c "$CORE" "$BENCH" "--benchmark_filter=^${c}\$" --benchmark_format=json
      "--benchmark_out=$OUT/$name.$r.json" --benchmark_out_format=json)
    if [[ $c == *Window* ]]; then
      xvfb-run -a -s "-screen 0 1200x2400x24" "${cmd[@]}" >/dev/null 2>&1 || true
    else
      "${cmd[@]}" >/dev/null 2>&1 || true
    fi
  done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
python3 - "$OUT" "$RUNS" $CASES <<'EOF'
import json, statistics, sys
out, runs, cases = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
skip = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads",
        "iterations", "real_time", "cpu_time", "time_unit", "family_index",
        "per_family_instance_index", "error_occurred", "error_message"}
for c in cases:
    name = c.replace("/", "_")
    figures, errors = {}, set()
    for r in range(1, runs + 1):
        try:
            b = json.load(open(f"{out}/{name}.{r}.json"))["benchmarks"][0]
        except (OSError, ValueError, IndexError, KeyError):
            errors.add("no result")
            continue
        if b.get("error_occurred"):
            errors.add(b.get("error_message", "error"))
            continue
        for k, v in b.items():
            if k not in skip and isinstance(v, (int, float)):
                figures.setdefault(k, []).append(v)
    line = " ".join(f"{k}={statistics.median(v):.4g}" for k, v in sorted(figures.items()))
    n = len(next(iter(figures.values()), []))
    print(f"{c}: {line} (median of {n})" + (f" [{'; '.join(sorted(errors))}]" if errors else ""))
EOF
