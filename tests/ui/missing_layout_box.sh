#!/usr/bin/env bash
# Runs the program built without the data-entry window's stored layout on a
# virtual X server, as a user would start it, and checks what the user sees:
# the "Application Error" box alone, no window of the program, and exit code 1
# once Enter has closed the box. (The box's text is checked by
# WindowBuildingTest, which runs the same start-up steps in process.)
# Usage: missing_layout_box.sh PROGRAM
set -uo pipefail
program=$1
module=$(basename "$program")

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

workdir=$(mktemp -d)
xvfb_pid=
program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$workdir"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$workdir/display" 2>"$workdir/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$workdir/display" ] && break; sleep 0.1; done
[ -s "$workdir/display" ] || fail "Xvfb did not start: $(cat "$workdir/xvfb.log")"
export DISPLAY=":$(cat "$workdir/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

"$program" >"$workdir/program.log" 2>&1 &
program_pid=$!

box=$(timeout 30 xdotool search --sync --onlyvisible --name '^Application Error$' | head -n 1)
[ -n "$box" ] || fail "no Application Error box appeared; program said: $(cat "$workdir/program.log")"
shown=$(xdotool search --onlyvisible --pid "$program_pid" | wc -l)
[ "$shown" -eq 1 ] || fail "$shown windows of the program are showing, expected only the box"

xdotool windowfocus --sync "$box"
xdotool key Return
wait "$program_pid"
code=$?
program_pid=
[ "$code" -eq 1 ] || fail "exit code $code, expected 1; program said: $(cat "$workdir/program.log")"
echo "PASS: only the Application Error box showed; exit code 1 after Enter"
