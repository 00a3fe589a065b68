#!/bin/sh
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for SECONDS seconds, starting from
# the stored seeds, the inputs found before and the files in data/.
# Usage: tests/fuzz/run.sh [SECONDS] [BUILD_DIR]   (defaults: 25, build-fuzz)
# Needs Debian's clang and libclang-rt-14-dev. Exits non-zero on any finding;
# the input that caused it is kept under BUILD_DIR/fuzz-findings/.
set -eu
src=$(cd "$(dirname "$0")/../.." && pwd)
secs=${1:-25}
build=${2:-$src/build-fuzz}
# One fuzz target fuzz_AREA for each AREA_fuzz.cpp here.
areas="options doc history save"

mkdir -p "$build"
build=$(cd "$build" && pwd)
# The fuzz preset of CMakePresets.json, in the folder asked for.
(cd "$src" && cmake --preset fuzz -B "$build") >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log"; exit 1; }
# shellcheck disable=SC2046,SC2086  # one target a word
cmake --build "$build" --target $(printf 'fuzz_%s ' $areas) -- -j"$(nproc)" >/dev/null

# Every target runs at once, each for the same wall time: the short run of
# the test command then takes SECONDS, not four times that.
run_one() {
  area=$1
  work="$build/fuzz-corpus/$area"
  mkdir -p "$work" "$build/fuzz-findings"
  seeds=""
  for dir in "$src/tests/fuzz/corpus/$area" "$src/tests/fuzz/found/$area" "$src/data"; do
    [ -d "$dir" ] && seeds="$seeds $dir"
  done
  # shellcheck disable=SC2086  # the seed folders are separate arguments
  "$build/bin/fuzz_$area" -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/fuzz-findings/$area-" "$work" $seeds \
    2>"$build/fuzz_$area.log"
}

pids=""
for area in $areas; do
  echo "fuzz_$area: $secs s"
  run_one "$area" &
  pids="$pids $!"
done
status=0
failed=""
# shellcheck disable=SC2086  # one process id a word
set -- $pids
for area in $areas; do
  wait "$1" || { status=1; failed="$failed $area"; }
  shift
  echo "fuzz_$area:"
  grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+ +DONE)" \
    "$build/fuzz_$area.log" || true
done
for area in $failed; do tail -40 "$build/fuzz_$area.log"; done
exit $status
