#!/usr/bin/env bash
# Runs the program built without the data-entry window's stored layout on a
# virtual X server, as a user would start it, and checks what the user sees:
# the "Application Error" box alone, no window of the program, and exit code 1
# once Enter has closed the box. (The box's text is checked by
# WindowBuildingTest, which runs the same start-up steps in process.)
# Usage: missing_layout_box.sh PROGRAM
set -uo pipefail

# First the script starts itself again on a display of its own.
if [ "${1:-}" != --on-display ]; then
  for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
  done
  /usr/bin/python3 -c 'import pyvirtualdisplay, Xlib' 2>/dev/null ||
    { echo "SKIP: python3-pyvirtualdisplay or python3-xlib is not installed"; exit 77; }
  exec /usr/bin/python3 "$(dirname "$0")/../../scripts/lib/xsession.py" run -- "$0" --on-display "$@"
fi
program=$2

log=$(mktemp)
program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  rm -f "$log"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$program" >"$log" 2>&1 &
program_pid=$!

# 30 s on an unhurried machine, times WALDCI_TIME_SCALE.
limit=$(PYTHONPATH="$(dirname "$0")/../../scripts/lib" /usr/bin/python3 -c \
  'from time_scale import scaled; print(round(scaled(30)))')
box=$(timeout "$limit" xdotool search --sync --onlyvisible --name '^Application Error$' | head -n 1)
[ -n "$box" ] || fail "no Application Error box appeared; program said: $(cat "$log")"
shown=$(xdotool search --onlyvisible --pid "$program_pid" | wc -l)
[ "$shown" -eq 1 ] || fail "$shown windows of the program are showing, expected only the box"

xdotool windowfocus --sync "$box"
xdotool key Return
wait "$program_pid"
code=$?
program_pid=
[ "$code" -eq 1 ] || fail "exit code $code, expected 1; program said: $(cat "$log")"
echo "PASS: only the Application Error box showed; exit code 1 after Enter"
