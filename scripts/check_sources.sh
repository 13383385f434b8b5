#!/usr/bin/env bash
# Checks what the compiler does not: the sources are formatted by the project's .clang-format,
# no source file is over 500 lines, and no include reaches a floor above its own.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
cd "$top"
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run -Werror "${sources[@]}"
long=$(wc -l "${sources[@]}" | awk '$2 != "total" && $1 > 500 {print $2 " (" $1 " lines)"}')
if [ -n "$long" ]; then
  echo "pellago: source files over 500 lines: $long" >&2
  exit 1
fi
python3 "$top/scripts/check_layers.py" "$build"

# Every test file is one the suite runs: unit.<name> for tests/unit/**/<name>.cpp, e2e.<name> for
# tests/e2e/<name>.py.
registered=$(ctest --test-dir "$build" -N | sed -n 's/^ *Test *#[0-9]*: //p')
missing=""
for file in $(git ls-files 'tests/unit/*_test.cpp' 'tests/e2e/test_*.py'); do
  name=$(basename "$file"); name=${name%.*}
  case $file in tests/unit/*) kind=unit ;; *) kind=e2e ;; esac
  grep -qx "$kind.$name" <<< "$registered" || missing+=" $file"
done
if [ -n "$missing" ]; then
  echo "pellago: test files the suite does not run:$missing" >&2
  exit 1
fi
