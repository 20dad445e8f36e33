#!/usr/bin/env bash
# Paste in the real window under Xvfb: xclip puts 40 characters (and a second
# line) on the clipboard; Shift+Insert in the help screen's text field types
# the first line as keys, none lost to the keyboard's 15 places, and the
# field keeps what fits its width. The session is recorded: the 40 keys are
# there as keys, and the replay, headless, ends on the same screen with the
# field's text read back from the pixels.
# Usage: paste_window_test.sh DEMO-BINARY CLOSE-WINDOW-TOOL
# Exits 77 (skipped) when a tool it needs is missing.
set -euo pipefail

demo=$1
close_tool=${2:-}

source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
need_tools xvfb-run xdotool xclip compare
need_close_tool "$close_tool"
inside_xvfb "$0" "$@"
make_work_dir


pasted=ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd
field_width=15

mkdir "$work/c" "$work/d"
drives=(--drive "C=$work/c" --drive "D=$work/d" --printer "$work/lpt1.txt")
"$demo" --scale 1 "${drives[@]}" --record "$work/session.script" \
  --final-shot "$work/window.png" >"$work/out.txt" 2>"$work/err.txt" &
pid=$!
window=
for _ in $(seq 1 50); do
  window=$(xdotool search --name '^DRAVO-ENVIROMENT$' 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || fail "no window titled DRAVO-ENVIROMENT appeared"
eval "$(xdotool getwindowgeometry --shell "$window")"
origin_x=$X
origin_y=$Y
sleep 3 # the environment screen shows for 1.5 s

glide() {
  local i
  for i in $(seq 0 12); do
    xdotool mousemove $((origin_x + $1 + ($3 - $1) * i / 12)) $((origin_y + $2 + ($4 - $2) * i / 12))
    sleep 0.03
  done
  sleep 0.3
}

glide 399 299 198 421 # HELP on the welcome screen
xdotool click 1
sleep 1.5
glide 198 421 600 288 # the help screen's text field
xdotool click 1
sleep 0.6
xdotool key End
for _ in $(seq 1 $((field_width + 2))); do xdotool key BackSpace; done
sleep 0.5
printf '%s\nsecond line\n' "$pasted" | xclip -selection clipboard
xdotool key shift+Insert
sleep 3 # 40 keys as the queue drains
"$close_tool" "$window"
status=0
wait "$pid" || status=$?
pid=
[ "$status" = 0 ] || fail "closing the window ended the program with status $status, expected 0"

# Every pasted character went in as a key, and nothing of the second line.
want=$(printf '%s' "$pasted" | od -An -tu1 -v | tr -s ' ' '\n' | grep . | sed 's/^/key /')
got=$(grep -E '^key [0-9]+$' "$work/session.script" | grep -vx 'key 8' | tail -n 40)
[ "$got" = "$want" ] || fail "the recording does not hold the 40 pasted keys in order"
[ "$(grep -E '^key' "$work/session.script" | tail -1)" = "key 100" ] ||
  fail "keys came after the first line (the line break or the second line was typed)"

echo "expect-text ${pasted:0:field_width}" >>"$work/session.script"
status=0
"$demo" --headless --script "$work/session.script" "${drives[@]}" \
  --final-shot "$work/replay.png" >"$work/out.txt" 2>"$work/err.txt" || status=$?
[ "$status" = 2 ] || fail "the replay ended with status $status, expected 2 (a failed check is 3)"
differing=$(compare -metric AE "$work/window.png" "$work/replay.png" "$work/diff.png" 2>&1 || true)
[ "$differing" = 0 ] || fail "the replay's last screen differs from the window's in $differing pixels"
echo "pasted $pasted; the field holds ${pasted:0:field_width}; the replay ends on the same screen"
