# Shared by the launchers of this directory, each of which hands its arguments, untouched, to
# the first installed desktop program that does its job. Sourced, never run.

# have NAME: true when NAME is an installed program.
have() {
  command -v "$1" >/dev/null 2>&1
}

# tell TEXT: shows TEXT to the person at the desktop, or writes it on standard error when there
# is no display to show it on.
tell() {
  if [ -n "${DISPLAY:-}" ] && have xmessage; then
    xmessage -center -title Pellago "$1"
  else
    printf '%s\n' "$1" >&2
  fi
}
