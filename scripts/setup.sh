#!/usr/bin/env bash
# Installs the Debian packages listed in packages.txt (or in the lists given) that are not
# installed yet.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
lists=("$@")
[ ${#lists[@]} -gt 0 ] || lists=("$here/packages.txt")
mapfile -t wanted < <(cat "${lists[@]}" | grep -vE '^\s*(#|$)')
missing=()
for pkg in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo > /dev/null; then
    echo "pellago: these Debian packages are missing and installing them needs root or sudo: ${missing[*]}" >&2
    exit 1
  fi
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
# Another install at work (unattended upgrades, a second set-up) holds the package manager's
# locks: apt-get waits for dpkg's lock itself, and is tried again while the package lists' lock
# is taken, for up to lock_wait seconds in all.
lock_wait=900
apt_get() {
  local deadline=$((SECONDS + lock_wait)) log
  log=$(mktemp)
  until $sudo apt-get -o DPkg::Lock::Timeout=$lock_wait "$@" 2> "$log"; do
    cat "$log" >&2
    if [ $SECONDS -ge $deadline ] || ! grep -qE 'Could not get lock|Unable to (acquire|lock)' "$log"; then
      rm -f "$log"
      return 1
    fi
    echo "pellago: another install holds the package manager's lock; waiting" >&2
    sleep 5
  done
  cat "$log" >&2
  rm -f "$log"
}
# A machine that never fetched package lists cannot install anything.
if [ -z "$(ls -A /var/lib/apt/lists 2>/dev/null | grep -v -e lock -e partial)" ] || ! apt_get install -y --no-install-recommends "${missing[@]}"; then
  apt_get update
  apt_get install -y --no-install-recommends "${missing[@]}"
fi
