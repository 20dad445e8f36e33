#!/usr/bin/env bash
# The real window under Xvfb, driven by xdotool and checked in screenshots of
# the X screen:
# - the demo opens its window and the software arrow follows slow glides;
# - the arrow stands where the host cursor is however fast the mouse moves
#   (the desktop has accelerated it already), and the host cursor stays where
#   the hand put it; with --mouse-acceleration a fast move is accelerated;
# - a quick click (press and release at once) reaches the program;
# - closing the window ends the program with status 0.
# Each state is awaited in screenshots, with a time limit.
# Usage: real_window_test.sh DEMO-BINARY CLOSE-WINDOW-TOOL CLICK-PROBE
# Exits 77 (skipped) when a tool it needs is missing.
set -euo pipefail

demo=$1
close_tool=${2:-}
click_probe=${3:-}

source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
need_tools xvfb-run xdotool import convert
need_close_tool "$close_tool"
# The rest runs inside a fresh X server of our own.
inside_xvfb "$0" "$@"
make_work_dir


# Starts a program in the background and waits for its window: sets pid,
# window, origin_x and origin_y.
start() {
  "$@" >"$work/out.txt" 2>"$work/err.txt" &
  pid=$!
  window=
  await "a window titled DRAVO-ENVIROMENT" find_window
  window=$(find_window)
  eval "$(xdotool getwindowgeometry --shell "$window")"
  [ "$WIDTH" = 800 ] && [ "$HEIGHT" = 600 ] ||
    fail "window is ${WIDTH}x${HEIGHT}, expected 800x600 (scale 1)"
  origin_x=$X
  origin_y=$Y
}

find_window() {
  xdotool search --name '^DRAVO-ENVIROMENT$' 2>/dev/null | head -1 | grep .
}

# After the environment screen (1.5 s) the welcome window stands at
# (151, 171), its title bar white, and the event loop runs.
await_welcome() {
  await_colours "the welcome window" "FFFFFF 000000" 171 180 148 180
}

# Closing the window ends the program through its exit procedure: status 0.
close_window() {
  "$close_tool" "$window"
  local status=0
  wait "$pid" || status=$?
  pid=
  [ "$status" = 0 ] || fail "closing the window ended the program with status $status, expected 0"
  echo "window closed, exit status 0"
}

# Glide in 20 steps, slower than the 18.2 Hz clock, so no step is accelerated
# (the pause between steps is the hand's pace).
glide() {
  local from_x=$1 from_y=$2 to_x=$3 to_y=$4 steps=20 i
  for i in $(seq 0 "$steps"); do
    xdotool mousemove $((origin_x + from_x + (to_x - from_x) * i / steps)) \
      $((origin_y + from_y + (to_y - from_y) * i / steps))
    sleep 0.08
  done
}

# The host cursor to window pixel (x, y) in one jump.
jump() {
  xdotool mousemove $((origin_x + $1)) $((origin_y + $2))
}

# The arrow as drawn on the black screen (transparent pixels show black).
expected_arrow() {
  cat <<'ARROW'
KKKKKKKKKKKKKKKK
KWWWWWWWKKKKKKKK
KWWWWWWKKKKKKKKK
KWWWWWKKKKKKKKKK
KWWWWWWKKKKKKKKK
KWWWWWWWKKKKKKKK
KWWKWWWWWKKKKKKK
KWKKKWWWWWKKKKKK
KKKKKKWWWWWKKKKK
KKKKKKKWWWWWKKKK
KKKKKKKKWWWKKKKK
KKKKKKKKKWKKKKKK
KKKKKKKKKKKKKKKK
ARROW
}

# The W x H rectangle at window pixel (x, y) of a screenshot, as K (black),
# W (white) and ? (anything else), one row a line.
area_at() {
  local shot=$1 x=$2 y=$3 w=$4 h=$5
  convert "$shot" -crop "${w}x${h}+$((origin_x + x))+$((origin_y + y))" +repage txt:- |
    awk -F'[ ,:]+' -v h="$h" 'NR > 1 {
      c = ($0 ~ /#000000/) ? "K" : (($0 ~ /#FFFFFF/) ? "W" : "?");
      row[$2] = row[$2] c
    } END { for (y = 0; y < h; y++) print row[y] }'
}

# The 16 x 13 square at window pixel (x, y).
square_at() {
  area_at "$1" "$2" "$3" 16 13
}

# A screenshot (shot-X-Y.png) shows the arrow with its hot spot at (x, y).
arrow_at() {
  local x=$1 y=$2 arrow="$work/shot-$1-$2.png"
  import -window root "$arrow"
  if ! diff <(expected_arrow) <(square_at "$arrow" "$x" "$y") >"$work/diff.txt"; then
    echo "the arrow is not drawn with its hot spot there:"
    cat "$work/diff.txt"
    return 1
  fi
}

check_arrow_at() {
  await "the arrow at ($1, $2)" arrow_at "$1" "$2"
}

# The arrow's hot spot within 2 pixels of window pixel (x, y), and the host
# cursor there too (within 2 pixels): the pointer stands where the hand is.
arrow_near() {
  local x=$1 y=$2 near="$work/near-$1-$2.png" dx dy found=
  import -window root "$near"
  local -a area
  mapfile -t area < <(area_at "$near" $((x - 2)) $((y - 2)) 20 17)
  local expected
  expected=$(expected_arrow)
  for dy in 0 1 2 3 4; do
    for dx in 0 1 2 3 4; do
      local candidate="" r
      for r in $(seq 0 12); do
        candidate+="${area[dy + r]:dx:16}"$'\n'
      done
      if [ "${candidate%$'\n'}" = "$expected" ]; then found="$((x + dx - 2)) $((y + dy - 2))"; fi
    done
  done
  if [ -z "$found" ]; then
    echo "no arrow with its hot spot within 2 pixels"
    return 1
  fi
  local cursor_x cursor_y X Y SCREEN WINDOW
  eval "$(xdotool getmouselocation --shell)"
  cursor_x=$((X - origin_x))
  cursor_y=$((Y - origin_y))
  if [ $((cursor_x - x)) -lt -2 ] || [ $((cursor_x - x)) -gt 2 ] ||
    [ $((cursor_y - y)) -lt -2 ] || [ $((cursor_y - y)) -gt 2 ]; then
    echo "the host cursor was moved away from the hand: it is at ($cursor_x, $cursor_y)"
    return 1
  fi
}

check_arrow_near() {
  await "the arrow and the host cursor near ($1, $2)" arrow_near "$1" "$2"
}

# --- The demo: the arrow follows the mouse. -------------------------------
mkdir "$work/c"
start "$demo" --drive "C=$work/c"
await_welcome

# The pointer starts at the screen centre (399, 299), over the welcome
# window (151, 171 to 645, 442); the arrow is checked on the black desktop
# around it.
glide 399 299 100 80
check_arrow_at 100 80
glide 100 80 680 480
check_arrow_at 680 480
# Nothing is left where the arrow was.
if [ "$(square_at "$work/shot-680-480.png" 100 80 | tr -d 'K\n')" != "" ]; then
  fail "the arrow left a trace at (100, 80)"
fi

# Fast moves land where the host cursor is: a long jump across the screen,
# one to (160, 88) that the pointer's own acceleration would throw to (0, 0),
# and a moderate move of 27 pixels in one clock tick.
jump 720 300
check_arrow_near 720 300
jump 160 88
check_arrow_near 160 88
jump 187 88
check_arrow_near 187 88
# A hand moving on and on, in small steps several to a clock tick: every
# step counts, none is taken back.
jump 20 450
check_arrow_near 20 450
for _ in $(seq 1 40); do
  xdotool mousemove_relative -- 5 3
  sleep 0.015
done
check_arrow_near 220 570

# A quick click on the empty desktop: the program takes it and goes on.
xdotool click 1
jump 700 520
check_arrow_near 700 520
close_window

# --- The demo with --mouse-acceleration: a fast move is accelerated. -----
mkdir "$work/c2"
start "$demo" --drive "C=$work/c2" --mouse-acceleration
await_welcome
glide 399 299 100 80
check_arrow_at 100 80
# 20 pixels in one tick become 27, and the host cursor is put there.
jump 120 80
check_arrow_near 127 80
close_window

# --- A click quicker than a clock tick reaches the program. --------------
if [ ! -x "$click_probe" ]; then
  fail "the click probe $click_probe is missing"
fi
start "$click_probe"
await "the click probe ready" grep -q '^ready$' "$work/out.txt"
jump 200 150
xdotool click 1
await "the quick left click taken" grep -q '^click 1 at 200 150$' "$work/out.txt"
xdotool click 3
await "the quick right click taken" grep -q '^click 2 at 200 150$' "$work/out.txt"
echo "quick clicks taken in: $(grep -c '^click' "$work/out.txt")"
close_window
