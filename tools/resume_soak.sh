#!/usr/bin/env bash
# The save/resume soak: CYCLES runs of the game (default 200) on one store, each closed at a
# random moment (a random frame of the start-up, the menu, the opening glide or play, or after
# a random number of removals), each next run pressing Continue when a level was left saved,
# on a random screen (so that levels resume on screens of other shapes), with the invariant
# checks after every frame in the sanitizer build. It fails on a broken invariant, a sanitizer
# report, a saved level refused at the next start, a Continue that does not resume, or a run
# that fails otherwise.
#   tools/resume_soak.sh [CYCLES]
# Settings (environment): SOAK_BUILD (build folder, default build/asan, configured from the
# asan preset when missing), SOAK_SEED (default 1), SOAK_OUT (default BUILD/resume-soak).
set -euo pipefail
cd "$(dirname "$0")/.."
CYCLES=${1:-200}
BUILD=${SOAK_BUILD:-build/asan}
OUT=${SOAK_OUT:-$BUILD/resume-soak}
GAME=$BUILD/app/orchard-pairs
RANDOM=${SOAK_SEED:-1}
SCREENS=("1080x2340" "1080x1920" "1536x2048" "2340x1080" "2048x1536")
DIFF_LEVELS=("0 0" "0 2" "1 0" "1 1" "1 3" "10 0" "10 2")

if [ ! -x "$GAME" ]; then
  cmake --preset asan >/dev/null
  cmake --build --preset asan -j "${JOBS:-4}" --target orchard-pairs
fi
rm -rf "$OUT"
mkdir -p "$OUT"
prefs=$OUT/prefs.txt
saved=0 resumes=0 saves=0 failed=0
for ((i = 1; i <= CYCLES; ++i)); do
  dl=(${DIFF_LEVELS[$((RANDOM % ${#DIFF_LEVELS[@]}))]})
  screen=${SCREENS[$((RANDOM % ${#SCREENS[@]}))]}
  close=$((40 + RANDOM % 2400))
  echo "f:$close close" >"$OUT/script.txt"
  args=(--headless --seed "$RANDOM" --screen "$screen" --prefs "$prefs" --trace "$OUT/trace.jsonl"
    --script "$OUT/script.txt" --autoplay --difficulty "${dl[0]}" --level "${dl[1]}"
    --stop-after-removals $((RANDOM % 60)) --mistakes 0.1 --use-hints --check-invariants
    --max-frames 100000)
  ((saved)) && args+=(--continue)
  rc=0
  ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1} \
    UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
    "$GAME" "${args[@]}" >"$OUT/run.out" 2>"$OUT/run.err" || rc=$?
  why=""
  if [ "$rc" -ne 0 ]; then why="exit code $rc"; fi
  if grep -q "Saved level refused" "$OUT/trace.jsonl"; then why="a saved level was refused"; fi
  if ((saved)) && grep -q '"ev":"scene","name":"MainGame' "$OUT/trace.jsonl" &&
    ! grep -q '"ev":"resume"' "$OUT/trace.jsonl"; then
    why="Continue did not resume the saved level"
  fi
  if [ -n "$why" ]; then
    echo "resume-soak: cycle $i failed: $why (arguments: ${args[*]})"
    tail -5 "$OUT/run.err"
    cp "$OUT/trace.jsonl" "$OUT/failed$i.jsonl"
    failed=1
    break
  fi
  grep -q '"ev":"resume"' "$OUT/trace.jsonl" && resumes=$((resumes + 1))
  # Whether a level is left saved: the last save event says (none: as it was).
  last=$(grep '"ev":"save"' "$OUT/trace.jsonl" | tail -1 || true)
  if [ -n "$last" ]; then
    saves=$((saves + 1))
    if [[ "$last" == *'"cleared":true'* ]]; then saved=0; else saved=1; fi
  fi
done
echo "resume-soak: $((i > CYCLES ? CYCLES : i)) cycles, $resumes resumed, $saves with saves"
exit "$failed"
