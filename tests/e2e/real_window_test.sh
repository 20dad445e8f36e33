#!/usr/bin/env bash
# The real window under Xvfb: the demo opens its window, the software arrow
# follows xdotool's mouse moves (checked in a screenshot of the X screen), and
# closing the window ends the program with status 0.
# Usage: real_window_test.sh DEMO-BINARY CLOSE-WINDOW-TOOL
# Exits 77 (skipped) when a tool it needs is missing.
set -euo pipefail

demo=$1
close_tool=${2:-}

for tool in xvfb-run xdotool import convert; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done
if [ ! -x "$close_tool" ]; then
  echo "skipped: no tool to close an X window (libx11-dev missing at build time)"
  exit 77
fi

# Run the rest inside a fresh X server of our own.
if [ -z "${DRAVO_REAL_WINDOW_INSIDE:-}" ]; then
  exec env DRAVO_REAL_WINDOW_INSIDE=1 xvfb-run -a -s "-screen 0 1024x768x24" \
    bash "$0" "$@"
fi

work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/c"

fail() {
  echo "FAIL: $*"
  echo "--- demo stdout:"; cat "$work/out.txt" || true
  echo "--- demo stderr:"; cat "$work/err.txt" || true
  exit 1
}

"$demo" --drive "C=$work/c" >"$work/out.txt" 2>"$work/err.txt" &
pid=$!

window=
for _ in $(seq 1 50); do
  window=$(xdotool search --name '^DRAVO-ENVIROMENT$' 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || fail "no window titled DRAVO-ENVIROMENT appeared"

eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 800 ] && [ "$HEIGHT" = 600 ] || fail "window is ${WIDTH}x${HEIGHT}, expected 800x600 (scale 1)"
origin_x=$X
origin_y=$Y

# The environment screen shows for 1.5 s; then the pointer loop runs.
sleep 3

# The pointer starts at the screen centre (399, 299). Glide in steps of at
# most 7 pixels, slower than the 18.2 Hz clock, so no step is accelerated.
glide() {
  local from_x=$1 from_y=$2 to_x=$3 to_y=$4 steps=20 i
  for i in $(seq 0 "$steps"); do
    xdotool mousemove $((origin_x + from_x + (to_x - from_x) * i / steps)) \
      $((origin_y + from_y + (to_y - from_y) * i / steps))
    sleep 0.08
  done
  sleep 0.5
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

# The 16 x 13 square at window pixel (x, y) of a screenshot, as K (black),
# W (white) and ? (anything else), one row a line.
square_at() {
  convert "$1" -crop "16x13+$((origin_x + $2))+$((origin_y + $3))" +repage txt:- |
    awk -F'[ ,:]+' 'NR > 1 {
      c = ($0 ~ /#000000/) ? "K" : (($0 ~ /#FFFFFF/) ? "W" : "?");
      row[$2] = row[$2] c
    } END { for (y = 0; y < 13; y++) print row[y] }'
}

check_arrow_at() {
  local x=$1 y=$2 shot="$work/shot-$1-$2.png"
  import -window root "$shot"
  if ! diff <(expected_arrow) <(square_at "$shot" "$x" "$y") >"$work/diff.txt"; then
    cat "$work/diff.txt"
    fail "the arrow is not drawn with its hot spot at ($x, $y)"
  fi
  echo "arrow found at ($x, $y)"
}

glide 399 299 300 200
check_arrow_at 300 200
glide 300 200 520 410
check_arrow_at 520 410
# Nothing is left where the arrow was.
if [ "$(square_at "$work/shot-520-410.png" 300 200 | tr -d 'K\n')" != "" ]; then
  fail "the arrow left a trace at (300, 200)"
fi

# Closing the window ends the program through its exit procedure: status 0.
"$close_tool" "$window"
status=0
wait "$pid" || status=$?
pid=
[ "$status" = 0 ] || fail "closing the window ended the program with status $status, expected 0"
echo "window closed, exit status 0"
