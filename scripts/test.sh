#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite: unit tests on the simulated
# desktop, the same under AddressSanitizer and UndefinedBehaviorSanitizer, and the end-to-end
# tests of the real program on Xvfb, then the fuzz targets for a bounded number of inputs.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh"
jobs=$(nproc)
ctest --test-dir "$top/build" --output-on-failure -j "$jobs"
"$top/scripts/fuzz.sh"
