#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang into build-fuzz/ and runs each for a bounded
# number of inputs (PELLAGO_FUZZ_RUNS, 20000 by default), starting from its corpus in
# fuzz/corpus/<name>/. The targets run side by side; each prints the end of its report. Inputs
# that crash are kept in build-fuzz/artifacts/ and fail the run.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
runs=${PELLAGO_FUZZ_RUNS:-20000}
build="$top/build-fuzz"

CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPELLAGO_FUZZ=ON -DPELLAGO_X11=OFF -DPELLAGO_TESTS=OFF -DPELLAGO_BENCH=OFF > /dev/null
cmake --build "$build" --target fuzz_targets

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$build/artifacts"
names=()
for source in "$top"/fuzz/*_fuzz.cpp; do
  name=$(basename "$source" .cpp)
  corpus="$top/fuzz/corpus/${name%_fuzz}"
  # New inputs go to a scratch folder; the corpus kept in the repository is only read.
  mkdir -p "$work/$name"
  (cd "$work" && "$build/fuzz/$name" -runs="$runs" -max_len=16384 -timeout=10 \
    -artifact_prefix="$build/artifacts/$name-" -print_final_stats=1 \
    "$work/$name" "$corpus" > "$work/$name.log" 2>&1; echo $? > "$work/$name.status") &
  names+=("$name")
done
wait
failed=0
for name in "${names[@]}"; do
  echo "fuzz: $name, $runs inputs"
  tail -n 12 "$work/$name.log"
  [ "$(cat "$work/$name.status")" = 0 ] || failed=1
done
exit $failed
