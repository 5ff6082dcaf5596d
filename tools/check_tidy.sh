#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy: bugprone and performance checks) over the project's own C++
# files that the given build compiles, in parallel, and fails on any finding. Needs the build's
# compile_commands.json (the ci preset writes one).
# Usage: tools/check_tidy.sh [BUILD_DIR]   (default build/ci; JOBS sets the parallel runs,
# TIDY_FILES narrows it to some files)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build/ci}
jobs=${JOBS:-$(nproc)}
if [ ! -f "$build/compile_commands.json" ]; then
  echo "check_tidy: no $build/compile_commands.json (configure the build first: cmake --preset ci)"
  exit 1
fi
# The tracked sources this build compiles (the browser's own files are not compiled here).
mapfile -t files < <(git ls-files '*.cpp' | grep -xF -f <(
  python3 -c 'import json, sys
for e in json.load(open(sys.argv[1])): print(e["file"])' "$build/compile_commands.json" |
    sed -n "s|^$root/||p"))
# TIDY_FILES (paths, one a line or space-separated) narrows the run to those of them it compiles.
if [ -n "${TIDY_FILES:-}" ]; then
  mapfile -t files < <(printf '%s\n' "${files[@]}" | grep -xF -f <(tr ' ' '\n' <<<"$TIDY_FILES") || true)
  if [ "${#files[@]}" -eq 0 ]; then echo "check_tidy: none of TIDY_FILES is compiled here"; exit 0; fi
fi
if [ "${#files[@]}" -eq 0 ]; then
  echo "check_tidy: $build compiles none of the project's files"
  exit 1
fi
# Findings in the project's own headers count too; those of other libraries do not.
headers="^$(printf '%s' "$root" | sed 's/[].[^$*+?(){}|\\]/\\&/g')/(app|bench|board|common|game|menu|platform|startup|tests|ui)/"
out=$(mktemp)
trap 'rm -f "$out"' EXIT
status=0
printf '%s\n' "${files[@]}" |
  xargs -P "$jobs" -n 1 clang-tidy -p "$build" --quiet --header-filter="$headers" \
    --warnings-as-errors='*' >"$out" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  # A header's finding shows once for every file that includes it: each is printed once.
  grep -E '(warning|error): ' "$out" | sed "s|^$root/||" | sort -u
  echo "check_tidy: clang-tidy found the above in ${#files[@]} files"
  exit 1
fi
echo "check_tidy: ${#files[@]} files clean"
