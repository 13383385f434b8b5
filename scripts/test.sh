#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite: checks of the sources (format,
# file sizes, layers), unit tests on the simulated desktop, the same under AddressSanitizer and
# UndefinedBehaviorSanitizer, the end-to-end tests of the real program on Xvfb, and the fuzz
# targets for a bounded number of inputs.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh"
jobs=$(nproc)

echo "== the sources: format, file sizes, layers"
"$top/scripts/check_sources.sh" "$top/build"

echo "== unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S "$top" -B "$top/build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DPELLAGO_X11=OFF -DPELLAGO_BENCH=OFF -DPELLAGO_SANITIZE=ON > /dev/null
cmake --build "$top/build-sanitize"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$top/build-sanitize" --output-on-failure -j "$jobs" -L unit

echo "== fuzz targets, a bounded number of inputs each"
"$top/scripts/fuzz.sh"

echo "== the whole suite: unit and end-to-end"
ctest --test-dir "$top/build" --output-on-failure -j "$jobs"
