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

status=0
for area in $areas; do
  work="$build/fuzz-corpus/$area"
  mkdir -p "$work" "$build/fuzz-findings"
  seeds=""
  for dir in "$src/tests/fuzz/corpus/$area" "$src/tests/fuzz/found/$area" "$src/data"; do
    [ -d "$dir" ] && seeds="$seeds $dir"
  done
  echo "fuzz_$area: $secs s"
  # shellcheck disable=SC2086  # the seed folders are separate arguments
  "$build/bin/fuzz_$area" -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/fuzz-findings/$area-" "$work" $seeds \
    2>"$build/fuzz_$area.log" || status=1
  grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+ +DONE)" \
    "$build/fuzz_$area.log" || true
  [ $status -eq 0 ] || { tail -40 "$build/fuzz_$area.log"; exit $status; }
done
