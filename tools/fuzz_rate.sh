#!/usr/bin/env bash
# The rate of a fuzz target: RUNS runs of SECONDS each, every one from the committed corpus
# alone (a fresh folder for what it finds), pinned to CORE. Prints each run's inputs, inputs per
# second and inputs per second of processor time (the fairer figure on a shared machine), then
# the medians. Builds the target with tools/fuzz.sh first.
#   tools/fuzz_rate.sh TARGET [SECONDS=60] [RUNS=3] [CORE=14]
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ $# -lt 1 ]]; then
  echo "usage: tools/fuzz_rate.sh TARGET [SECONDS] [RUNS] [CORE]   (targets: $(tools/fuzz.sh --list))" >&2
  exit 2
fi
TARGET=$1 SECONDS_TO_RUN=${2:-60} RUNS=${3:-3} CORE=${4:-14}
tools/fuzz.sh "$TARGET" 1 >/dev/null 2>&1 || { echo "tools/fuzz_rate.sh: tools/fuzz.sh $TARGET failed" >&2; exit 1; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
DICT=()
[[ -f "tools/fuzz/$TARGET.dict" ]] && DICT=(-dict="tools/fuzz/$TARGET.dict")
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
for run in $(seq 1 "$RUNS"); do
  mkdir -p "$WORK/corpus$run" "$WORK/artifacts"
  TIMEFORMAT="%U %S"
  { time taskset -c "$CORE" "build/fuzz/tests/fuzz/fuzz_$TARGET" -max_total_time="$SECONDS_TO_RUN" \
      -print_final_stats=1 -artifact_prefix="$WORK/artifacts/" "${DICT[@]}" "$WORK/corpus$run" \
      "tests/fuzz/corpus/$TARGET" >"$WORK/log$run" 2>&1; } 2>"$WORK/time$run"
  inputs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$WORK/log$run")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$WORK/log$run")
  cpu=$(awk '{print $1 + $2}' "$WORK/time$run")
  per_cpu=$(awk -v n="$inputs" -v c="$cpu" 'BEGIN {printf "%d", (c > 0 ? n / c : 0)}')
  echo "run $run: $inputs inputs, $rate/s, $per_cpu per processor second ($cpu s of processor)"
  echo "$rate $per_cpu" >>"$WORK/rates"
done
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
echo "median: $(cut -d' ' -f1 "$WORK/rates" | median)/s, $(cut -d' ' -f2 "$WORK/rates" | median) per processor second"
