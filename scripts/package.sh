#!/usr/bin/env bash
# Makes the Debian package: with no arguments, builds into build/ first (scripts/build.sh) and
# puts the package there; given a build folder (and an output folder), packages that build.
# Prints the package's file name.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
[ $# -gt 0 ] || "$top/scripts/build.sh"
build=$(cd "${1:-$top/build}" && pwd)
out=$(mkdir -p "${2:-$build}" && cd "${2:-$build}" && pwd)
if [ ! -f "$build/CPackConfig.cmake" ]; then
  echo "pellago: $build holds no configured build of the program" >&2
  exit 1
fi
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
if ! (cd "$staging" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$staging" > cpack.log 2>&1); then
  cat "$staging/cpack.log" >&2
  exit 1
fi
for deb in "$staging"/*.deb; do
  mv "$deb" "$out/"
  echo "$out/$(basename "$deb")"
done
