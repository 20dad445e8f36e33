#!/usr/bin/env bash
# A session in the real window under Xvfb, recorded with --record and driven
# by xdotool (glides, a fast jump, clicks and keys through the help screen and
# an edit of its text field, the toggle, CLICK HERE), then closed; the
# recording replayed headless ends on the same screen, pixel for pixel.
# Each screen is awaited in screenshots, with a time limit.
# Usage: recording_window_test.sh DEMO-BINARY CLOSE-WINDOW-TOOL
# Exits 77 (skipped) when a tool it needs is missing.
set -euo pipefail

demo=$1
close_tool=${2:-}

source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
need_tools xvfb-run xdotool compare convert import
need_close_tool "$close_tool"
inside_xvfb "$0" "$@"
make_work_dir


mkdir "$work/c" "$work/d"
drives=(--drive "C=$work/c" --drive "D=$work/d" --printer "$work/lpt1.txt")

"$demo" --scale 1 "${drives[@]}" --record "$work/session.script" \
  --final-shot "$work/window.png" >"$work/out.txt" 2>"$work/err.txt" &
pid=$!
find_window() {
  xdotool search --name '^DRAVO-ENVIROMENT$' 2>/dev/null | head -1 | grep .
}
await "a window titled DRAVO-ENVIROMENT" find_window
window=$(find_window)
eval "$(xdotool getwindowgeometry --shell "$window")"
origin_x=$X
origin_y=$Y
# After the environment screen the welcome window stands at (151, 171).
await_settled "the welcome window" "FFFFFF 000000" 171 180 148 180

# Glide from (x, y) to (x2, y2) in 12 steps at a hand's pace, then rest.
glide() {
  local i
  for i in $(seq 0 12); do
    xdotool mousemove $((origin_x + $1 + ($3 - $1) * i / 12)) $((origin_y + $2 + ($4 - $2) * i / 12))
    sleep 0.03
  done
  sleep 0.3
}
click() {
  xdotool click 1
  sleep 0.6
}

glide 399 299 198 421   # HELP on the welcome screen
click
# The help screen stands in the middle, from (31, 131), its title bar white.
await_settled "the help screen" "FFFFFF 000000" 51 140 28 140
glide 198 421 600 288   # the help screen's text field
click
for _ in $(seq 1 9); do xdotool key BackSpace; done
xdotool type --delay 40 dravo
xdotool key Left
xdotool mousemove $((origin_x + 300)) $((origin_y + 500))   # a fast hand while editing
sleep 0.3
xdotool key F3
xdotool type X
xdotool key Return
sleep 0.5
glide 300 500 698 317   # the toggle
click
glide 698 317 598 237   # CLICK HERE: Help Screen Two
click
# Help Screen Two stands at (10, 10), over the help screen's title bar.
await_settled "Help Screen Two" "FFFFFF 000000 0000AA" 30 19 7 19 51 140
"$close_tool" "$window"
status=0
wait "$pid" || status=$?
pid=
[ "$status" = 0 ] || fail "closing the window ended the program with status $status, expected 0"
[ -s "$work/window.png" ] || fail "the window wrote no final screenshot"
head -1 "$work/session.script" | grep -q '^# dravo-demo session recorded in the window' ||
  fail "the recording does not say how the session ran"
grep -qx 'acceleration off' "$work/session.script" ||
  fail "the recording does not turn the pointer's acceleration off"
for line in 'key 100' 'key 0 75' 'key 13' 'press left' 'release left'; do
  grep -qx "$line" "$work/session.script" || fail "the recording has no '$line'"
done
[ "$(stat -c %a "$work/session.script")" = 600 ] || fail "the recording is not mode 0600"

status=0
"$demo" --headless --script "$work/session.script" "${drives[@]}" \
  --final-shot "$work/replay.png" >"$work/out.txt" 2>"$work/err.txt" || status=$?
[ "$status" = 2 ] || fail "the replay ended with status $status, expected 2 (script ended)"

# Help Screen Two stands at (10, 10): its title bar is white.
colour=$(convert "$work/window.png" -format '%[hex:p{30,19}]' info:)
[ "${colour:0:6}" = FFFFFF ] || fail "the session did not end on Help Screen Two ($colour)"
differing=$(compare -metric AE "$work/window.png" "$work/replay.png" "$work/diff.png" 2>&1 || true)
if [ "$differing" != 0 ]; then
  mkdir -p "${TMPDIR:-/tmp}/dravo-recording-failure"
  cp "$work"/*.png "$work/session.script" "${TMPDIR:-/tmp}/dravo-recording-failure/"
  fail "the replay's last screen differs from the window's in $differing pixels" \
    "(images in ${TMPDIR:-/tmp}/dravo-recording-failure)"
fi
echo "window and replay end on the same screen; $(grep -c . "$work/session.script") lines recorded"
