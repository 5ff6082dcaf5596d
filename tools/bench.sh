#!/usr/bin/env bash
# Builds the release preset and runs every benchmark (by hand; not part of the test command).
# Extra arguments go to each benchmark, e.g. --benchmark_filter=CheckEnPairAmount.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install_deps.sh
cmake --preset release -DGAME_BUILD_BENCH=ON >/dev/null
cmake --build --preset release -j "$(nproc)"
for b in build/release/bench/bench_* build/release/bench/sdl/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@"
done
