#!/usr/bin/env bash
# The demonstration's first pass in the real window under Xvfb, driven by
# xdotool as a user would drive it: gentle glides, quick clicks, typed text.
# Welcome OK, save-as CANCEL, a key on the graphics, PRINT and OK in the data
# window, "abc" in the form's first field and SAVE UPDATE, "RETURN TO
# Operating System" and OK in "Select Options", OK in the quit dialog: the
# program ends with status 0 and the printer file holds one page.
# Each screen is awaited in screenshots of the X screen (with a time limit)
# until its window stands at its place and the picture has settled.
# Usage: real_window_tour_test.sh DEMO-BINARY
# Exits 77 (skipped) when a tool it needs is missing.
set -euo pipefail

demo=$1

source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
need_tools xvfb-run xdotool import convert
# The rest runs inside a fresh X server of our own.
inside_xvfb "$0" "$@"

make_work_dir
step="starting"

fail() {
  echo "FAIL at step \"$step\": $*"
  if [ -f "$shot" ]; then
    # The work directory goes at exit; the last screenshot stays for a look.
    local keep
    keep=$(mktemp "${TMPDIR:-/tmp}/dravo-real-window-tour.XXXXXX")
    if convert "$shot" "png:$keep"; then
      mv "$keep" "$keep.png"
      echo "last screenshot (X screen; the window's origin at $origin_x, $origin_y): $keep.png"
    fi
  fi
  echo "--- program stdout:"; cat "$work/out.txt" || true
  echo "--- program stderr:"; cat "$work/err.txt" || true
  exit 1
}

# True when a window stands at (x, y) in the latest screenshot: its title bar
# white a little right of its close box, the desktop black left of it.
window_at() {
  local x=$1 y=$2
  if [ "$x" -ge 3 ]; then
    [ "$(colours $((x + 20)) $((y + 9)) $((x - 3)) $((y + 9)))" = "FFFFFF 000000" ]
  else
    [ "$(colours $((x + 20)) $((y + 9)))" = "FFFFFF" ]
  fi
}

# Waits until the window of screen NAME stands at (x, y) in two screenshots
# in a row that are the same, so the screen is drawn whole and the program
# waits for input.
await_screen() {
  local name=$1 x=$2 y=$3 start
  step="$name at ($x, $y)"
  start=$(now_us)
  rm -f "$shot" "$previous"
  while :; do
    take_shot
    if window_at "$x" "$y" && [ -f "$previous" ] && cmp -s "$shot" "$previous"; then
      echo "$name at ($x, $y) after $(since "$start") s"
      return
    fi
    [ $(($(now_us) - start)) -lt $((screen_limit * 1000000)) ] ||
      fail "no settled window at ($x, $y) within $screen_limit s; seen there: $(colours $((x + 20)) $((y + 9)) $((x > 3 ? x - 3 : 0)) $((y + 9)))"
    sleep "$poll"
  done
}

# The latest screenshot's pixels x1 y1 ... are C1 ... at once.
expect_colours() {
  local what=$1 expected=$2 seen
  shift 2
  seen=$(colours "$@")
  [ "$seen" = "$expected" ] || fail "$what: pixels ($*) are $seen, expected $expected"
}

# The host cursor in window pixels: sets cursor_x and cursor_y.
read_cursor() {
  # shellcheck disable=SC2034 # xdotool sets all four
  local X Y SCREEN WINDOW
  eval "$(xdotool getmouselocation --shell)"
  cursor_x=$((X - origin_x))
  cursor_y=$((Y - origin_y))
}

# Glides the host cursor from where it is to window pixel (x, y), at most 10
# pixels a step and 60 ms a step: slower than 15 pixels a clock tick. One
# xdotool run carries the whole glide, so steps keep their pace.
glide_to() {
  local x=$1 y=$2 dx dy steps i
  read_cursor
  dx=$((x - cursor_x)) dy=$((y - cursor_y))
  steps=$(((${dx#-} > ${dy#-} ? ${dx#-} : ${dy#-}) / 10 + 1))
  local -a moves=()
  for i in $(seq 1 "$steps"); do
    moves+=(mousemove $((origin_x + cursor_x + dx * i / steps))
      $((origin_y + cursor_y + dy * i / steps)) sleep 0.06)
  done
  xdotool "${moves[@]}"
  read_cursor
  if [ "$cursor_x" != "$x" ] || [ "$cursor_y" != "$y" ]; then
    fail "the host cursor is at ($cursor_x, $cursor_y) after a glide to ($x, $y)"
  fi
}

# A left click at window pixel (x, y) after a glide there.
click_at() {
  step="$1: click at ($2, $3)"
  glide_to "$2" "$3"
  xdotool click 1
}

# Keys go to the focused window; there is no window manager to give it focus.
focus_window() {
  xdotool windowfocus "$window" || fail "could not focus the window"
}

# Polls until the program ends: sets status.
await_exit() {
  local start
  step="program exit"
  start=$(now_us)
  while kill -0 "$pid" 2>/dev/null; do
    [ $(($(now_us) - start)) -lt $((screen_limit * 1000000)) ] ||
      fail "the program still runs $screen_limit s after the quit dialog's OK"
    sleep "$poll"
  done
  status=0
  wait "$pid" || status=$?
  pid=
  echo "program ended after $(since "$start") s"
}

# --- Start: the window at scale 1. ----------------------------------------
mkdir "$work/c" "$work/d"
printer="$work/lpt1.txt"
run_start=$(now_us)
"$demo" --drive "C=$work/c" --drive "D=$work/d" --printer "$printer" \
  >"$work/out.txt" 2>"$work/err.txt" &
pid=$!
origin_x=0 origin_y=0
step="the window opens"
window=
for _ in $(seq 1 $((screen_limit * 5))); do
  window=$(xdotool search --name '^DRAVO-ENVIROMENT$' 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  kill -0 "$pid" 2>/dev/null || fail "the program ended before its window opened"
  sleep "$poll"
done
[ -n "$window" ] || fail "no window titled DRAVO-ENVIROMENT appeared"
eval "$(xdotool getwindowgeometry --shell "$window")"
if [ "$WIDTH" != 800 ] || [ "$HEIGHT" != 600 ]; then
  fail "window is ${WIDTH}x${HEIGHT}, expected 800x600 (scale 1)"
fi
origin_x=$X
origin_y=$Y

# --- Welcome, save-as, graphics. -------------------------------------------
await_screen "welcome" 151 171
click_at "welcome OK" 598 421
await_screen "save-as" 235 215
click_at "save-as CANCEL" 282 377
await_screen "graphics" 239 179
# The chart's inner and outer rings, the window's blue, the black strip and
# legend swatches white, light red, dark grey and light magenta.
expect_colours "graphics" "00AA00 55FF55 0000AA 000000 FFFFFF FF5555 555555 FF55FF" \
  437 311 498 352 536 222 400 408 346 404 346 412 346 420 496 412
step="graphics: a key"
focus_window
xdotool key Return

# --- The data window: PRINT once, then OK. ---------------------------------
await_screen "data window" 0 0
[ ! -s "$printer" ] || fail "something was printed before PRINT"
click_at "data window PRINT" 43 210
step="the printed page"
start=$(now_us)
while [ "$(stat -c %s "$printer" 2>/dev/null || echo 0)" -lt 2050 ]; do
  [ $(($(now_us) - start)) -lt $((screen_limit * 1000000)) ] ||
    fail "the printer file has $(stat -c %s "$printer" 2>/dev/null || echo no) bytes, expected 2050"
  sleep "$poll"
done
echo "page printed after $(since "$start") s"
click_at "data window OK" 607 210

# --- The form: "abc" in field 1, Return, SAVE UPDATE. ----------------------
await_screen "form" 87 123
# Field 1 runs from (214, 186), eight pixels a character: red and empty.
expect_colours "form: field 1 empty" "AA0000 AA0000" 217 190 241 192
click_at "form field 1" 294 189
# Editing shows the cursor (a white lower half block) in the field's first cell.
await_colours "form: field 1 editing" "FFFFFF" 217 192
focus_window
step="form: type abc"
xdotool type abc
# a, b and c written in white, the cursor after them in the fourth cell.
await_colours "form: abc typed" "FFFFFF FFFFFF FFFFFF FFFFFF" 216 190 223 190 230 190 241 192
step="form: Return"
xdotool key Return
# Return ends the edit: the cursor goes, the text stays.
await_colours "form: field 1 left" "AA0000 FFFFFF FFFFFF FFFFFF" 241 192 216 190 223 190 230 190
click_at "form SAVE UPDATE" 642 469

# --- "Select Options": RETURN TO Operating System, OK; the quit dialog's OK.
await_screen "Select Options" 275 247
# The fourth row's highlight: white where the window's blue was.
expect_colours "Select Options: nothing picked" "0000AA 0000AA" 504 318 504 325
click_at "Select Options: RETURN TO Operating System" 350 320
await_colours "Select Options: fourth row picked" "FFFFFF FFFFFF" 504 318 504 325
click_at "Select Options OK" 474 345
await_screen "quit dialog" 231 251
click_at "quit dialog OK" 518 341

await_exit
[ "$status" = 0 ] || fail "the program ended with status $status, expected 0"
step="the printout"
size=$(stat -c %s "$printer")
[ "$size" = 2050 ] || fail "the printer file has $size bytes, expected one page of 2050"
# 25 lines of 80 characters, each ended by CR LF.
lines=$(grep -c $'\r$' "$printer" || true)
[ "$lines" = 25 ] || fail "the printer file has $lines lines ended by CR LF, expected 25"
echo "first pass done in $(since "$run_start") s, exit status 0, one page printed"
