#!/usr/bin/env bash
# Installs what is missing, builds, and starts the bar on the current display (Wayland or X).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "pellago: no display: set WAYLAND_DISPLAY or DISPLAY to the one the bar should appear on" >&2
  exit 1
fi
"$top/scripts/build.sh"
exec "$top/build/pellago" "$@"
