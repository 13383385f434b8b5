#!/usr/bin/env bash
# Makes the Debian package: with no arguments, installs only what making it needs
# (package-packages.txt), builds the program without its tests into build-package/ and puts
# the package there; given a build folder (and an output folder), packages that build.
# Prints the package's file name.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -eq 0 ]; then
  "$top/scripts/setup.sh" "$top/scripts/package-packages.txt"
  cmake -S "$top" -B "$top/build-package" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPELLAGO_TESTS=OFF -DPELLAGO_BENCH=OFF >&2
  cmake --build "$top/build-package" >&2
fi
build=$(cd "${1:-$top/build-package}" && pwd)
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
