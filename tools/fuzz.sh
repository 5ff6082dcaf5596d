#!/usr/bin/env bash
# Builds one fuzz target with clang and libFuzzer (AddressSanitizer + UndefinedBehaviorSanitizer)
# into build/fuzz and runs it for SECONDS, starting from its committed corpus.
#   tools/fuzz.sh TARGET SECONDS [extra libFuzzer options]
#   tools/fuzz.sh --list
# Targets: tile_name scene_loader template_loader prefs_file input_script command_line
# saved_level sqlite_store. New inputs go to build/fuzz/corpus/TARGET, crashes to build/fuzz/artifacts/TARGET;
# copy a crash into tests/fuzz/corpus/TARGET once it is fixed, so test_fuzz replays it.
# Several runs may start at once: the build is serialised by a lock.
set -euo pipefail
cd "$(dirname "$0")/.."
TARGETS="tile_name scene_loader template_loader prefs_file input_script command_line saved_level sqlite_store"
if [[ "${1:-}" == "--list" ]]; then
  echo "$TARGETS"
  exit 0
fi
if [[ $# -lt 2 ]]; then
  echo "usage: tools/fuzz.sh TARGET SECONDS [libFuzzer options]   (targets: $TARGETS)" >&2
  exit 2
fi
TARGET=$1
SECONDS_TO_RUN=$2
shift 2
if [[ " $TARGETS " != *" $TARGET "* ]]; then
  echo "tools/fuzz.sh: unknown target \"$TARGET\" (targets: $TARGETS)" >&2
  exit 2
fi
CC=${FUZZ_CC:-clang-14}
CXX=${FUZZ_CXX:-clang++-14}
if ! command -v "$CXX" >/dev/null || [[ -z "$(find /usr/lib/llvm-14 -name 'libclang_rt.fuzzer*' 2>/dev/null | head -1)" && -z "${FUZZ_CXX:-}" ]]; then
  echo "tools/fuzz.sh: needs $CXX and libFuzzer (as root: apt-get install clang-14 libclang-rt-14-dev)" >&2
  exit 2
fi
BUILD=build/fuzz
mkdir -p "$BUILD"
SAN="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g -O1"
FLAGS="$SAN -fsanitize=fuzzer-no-link -fsanitize-coverage-ignorelist=$PWD/tools/fuzz/coverage_ignore.txt"
(
  flock 9
  # Configured again when the flags changed (a build made with others is rebuilt).
  if [[ ! -f "$BUILD/CMakeCache.txt" || "$(cat "$BUILD/flags" 2>/dev/null)" != "$FLAGS" ]]; then
    cmake -S . -B "$BUILD" -G "Unix Makefiles" \
      -DCMAKE_C_COMPILER="$CC" -DCMAKE_CXX_COMPILER="$CXX" \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_FLAGS="$FLAGS" \
      -DCMAKE_CXX_FLAGS="$FLAGS" \
      -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
      -DGAME_BUILD_FUZZERS=ON -DGAME_BUILD_BENCH=OFF >"$BUILD/configure.log"
    echo "$FLAGS" >"$BUILD/flags"
  fi
  cmake --build "$BUILD" --target "fuzz_$TARGET" -j "$(nproc)" >"$BUILD/build_$TARGET.log"
) 9>"$BUILD/.build.lock"

mkdir -p "$BUILD/corpus/$TARGET" "$BUILD/artifacts/$TARGET"
DICT=()
if [[ -f "tools/fuzz/$TARGET.dict" ]]; then
  DICT=(-dict="tools/fuzz/$TARGET.dict")
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
exec "$BUILD/tests/fuzz/fuzz_$TARGET" -max_total_time="$SECONDS_TO_RUN" -print_final_stats=1 \
  -artifact_prefix="$BUILD/artifacts/$TARGET/" "${DICT[@]}" "$@" \
  "$BUILD/corpus/$TARGET" "tests/fuzz/corpus/$TARGET"
