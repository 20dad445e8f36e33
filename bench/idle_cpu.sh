#!/usr/bin/env bash
# The idle demo in a real window uses next to no CPU: runs dravo-demo under
# Xvfb, lets start-up finish, then reads the process's user and system time
# from /proc/PID/stat over 10 seconds and prints the share of one core. Also
# checks that the pointer follows xdotool's mouse moves meanwhile.
# Usage: bench/idle_cpu.sh [DEMO-BINARY]   (default: build/dravo-demo)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
demo="${1:-$root/build/dravo-demo}"
seconds=10

if [ -z "${DRAVO_IDLE_INSIDE:-}" ]; then
  for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
  done
  [ -x "$demo" ] || { echo "no demo binary at $demo (build first)" >&2; exit 1; }
  exec env DRAVO_IDLE_INSIDE=1 xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$demo"
fi

work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/c"

"$demo" --drive "C=$work/c" >"$work/out.txt" 2>"$work/err.txt" &
pid=$!
sleep 3  # the window opens and the environment screen comes and goes

# Fields 14 and 15 of /proc/PID/stat: user and system time in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
start=$(cpu_ticks)
start_ns=$(date +%s%N)
sleep "$seconds"
end=$(cpu_ticks)
end_ns=$(date +%s%N)
elapsed_ms=$(((end_ns - start_ns) / 1000000))
awk -v t=$((end - start)) -v hz="$hz" -v ms="$elapsed_ms" 'BEGIN {
  printf "idle CPU: %.2f%% of one core (%d ticks of 1/%d s in %.1f s)\n", 100 * t / hz / (ms / 1000), t, hz, ms / 1000 }'

# The pointer follows the mouse: glide from the centre (399, 299) to
# (299, 199) in steps of 5 pixels (no acceleration); the arrow's tip must be
# black and the pixel inside it white, and the host cursor must be there too.
window=$(xdotool search --name '^DRAVO-ENVIROMENT$' | head -1)
eval "$(xdotool getwindowgeometry --shell "$window")"
wx=$X
wy=$Y
for i in $(seq 0 20); do
  xdotool mousemove $((wx + 399 - 5 * i)) $((wy + 299 - 5 * i))
  sleep 0.08
done
sleep 0.5
eval "$(xdotool getmouselocation --shell)"
result="pointer check: host cursor at window ($((X - wx)), $((Y - wy))), expected (299, 199)"
if command -v import >/dev/null; then
  import -window root "$work/shot.png"
  tip=$(convert "$work/shot.png" -format '%[hex:p{'$((wx + 299))','$((wy + 199))'}]' info:)
  inside=$(convert "$work/shot.png" -format '%[hex:p{'$((wx + 300))','$((wy + 200))'}]' info:)
  result="$result; arrow tip #$tip (want 000000), inside #$inside (want FFFFFF)"
fi
echo "$result"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=
