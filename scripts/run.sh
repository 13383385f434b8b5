#!/usr/bin/env bash
# Installs what is missing, builds, and starts the bar on the current X display.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${DISPLAY:-}" ]; then
  echo "pellago: no X display: set DISPLAY to the display the bar should appear on" >&2
  exit 1
fi
"$top/scripts/build.sh"
exec "$top/build/pellago" "$@"
