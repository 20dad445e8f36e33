#!/usr/bin/env bash
# How closely the window's pointer follows the hand. Runs dravo-demo under
# Xvfb at scale 1 with DRAVO_FRAME_LOG (each frame shown: wall-clock time and
# where the pointer image stands in it), lets start-up finish, measures idle
# CPU, then moves the mouse without pause for a few seconds with xdotool,
# noting the time of each move. Prints, for each pointer rate:
#   ratio pointer_RATE_frames_per_s       frames shown per second while the mouse moves
#   ratio pointer_RATE_move_to_frame_p50_ms
#   ratio pointer_RATE_move_to_frame_p90_ms
#                                         from a move (when xdotool is done) to the first
#                                         frame that shows it or a later move
#   ratio pointer_RATE_idle_cpu_percent   share of one core while nothing happens
# Usage: bench/pointer_rate.sh [DEMO-BINARY] [RATE...]
#        (default: build/dravo-demo, both rates: display tick)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
demo="$(realpath "${1:-$root/build/dravo-demo}")"
shift || true
rates=("$@")
[ ${#rates[@]} -gt 0 ] || rates=(display tick)
idle_seconds=5
move_seconds=4

if [ -z "${DRAVO_POINTER_RATE_INSIDE:-}" ]; then
  for tool in xvfb-run xdotool python3; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
  done
  [ -x "$demo" ] || { echo "no demo binary at $demo (build first)" >&2; exit 1; }
  exec env DRAVO_POINTER_RATE_INSIDE=1 xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
    bash "$0" "$demo" "${rates[@]}"
fi

work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# Fields 14 and 15 of /proc/PID/stat: user and system time in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }

measure() {
  local rate=$1 frames="$work/frames-$1.txt" moves="$work/moves-$1.txt"
  rm -rf "$work/c"
  mkdir "$work/c"
  DRAVO_FRAME_LOG="$frames" "$demo" --scale 1 --pointer-rate "$rate" --drive "C=$work/c" \
    --printer "$work/lpt1.txt" >"$work/out.txt" 2>"$work/err.txt" &
  pid=$!
  local window=
  for _ in $(seq 1 50); do
    window=$(xdotool search --name '^DRAVO-ENVIROMENT$' 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 0.2
  done
  [ -n "$window" ] || { echo "no window appeared" >&2; cat "$work/err.txt" >&2; exit 1; }
  eval "$(xdotool getwindowgeometry --shell "$window")"
  local wx=$X wy=$Y
  xdotool mousemove $((wx + 400)) $((wy + 300))
  sleep 3  # the environment screen comes and goes

  local hz start end start_ns end_ns
  hz=$(getconf CLK_TCK)
  start=$(cpu_ticks)
  start_ns=$(date +%s%N)
  sleep "$idle_seconds"
  end=$(cpu_ticks)
  end_ns=$(date +%s%N)
  local idle
  idle=$(awk -v t=$((end - start)) -v hz="$hz" -v ns=$((end_ns - start_ns)) \
    'BEGIN { printf "%.2f", 100 * t / hz / (ns / 1e9) }')

  # Round and round a 560 x 360 rectangle in steps of 4 pixels, the time of
  # each move taken when xdotool is done (it has synced with the X server, so the
# move has happened).
  : >"$moves"
  local -a path=()
  local x y
  for ((x = 120; x < 680; x += 4)); do path+=("$x 120"); done
  for ((y = 120; y < 480; y += 4)); do path+=("680 $y"); done
  for ((x = 680; x > 120; x -= 4)); do path+=("$x 480"); done
  for ((y = 480; y > 120; y -= 4)); do path+=("120 $y"); done
  local until_us i=0 now
  until_us=$(($(date +%s%N) / 1000 + move_seconds * 1000000))
  while :; do
    now=${EPOCHREALTIME/./}
    [ "$now" -lt "$until_us" ] || break
    read -r x y <<<"${path[i % ${#path[@]}]}"
    xdotool mousemove $((wx + x)) $((wy + y))
    echo "${EPOCHREALTIME/./} $x $y" >>"$moves"
    i=$((i + 1))
  done
  sleep 0.5
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=

  python3 - "$rate" "$moves" "$frames" "$idle" <<'PY'
import bisect, sys
rate, moves_file, frames_file, idle = sys.argv[1:]
moves = [tuple(map(int, l.split())) for l in open(moves_file) if l.strip()]
frames = [tuple(map(int, l.split())) for l in open(frames_file) if l.strip()]
first, last = moves[0][0], moves[-1][0]
# Each frame shows the latest move up to its time with the position it shows.
shown = []
for t, x, y in frames:
    j = bisect.bisect_right([m[0] for m in moves], t) - 1
    while j >= 0 and (moves[j][1], moves[j][2]) != (x, y) and t - moves[j][0] < 1_000_000:
        j -= 1
    shown.append((t, j if j >= 0 and (moves[j][1], moves[j][2]) == (x, y) else -1))
moving = [t for t, *_ in frames if first <= t <= last]
fps = len(moving) / ((last - first) / 1e6)
lat = []
k = 0
for i, (t, _, _) in enumerate(moves):
    while k < len(shown) and shown[k][0] < t:
        k += 1
    f = next((ft for ft, j in shown[k:] if j >= i), None)
    if f is not None and t <= last:
        lat.append((f - t) / 1000)
lat.sort()
def pct(p):
    return lat[min(len(lat) - 1, int(p / 100 * len(lat)))] if lat else float("nan")
print(f"ratio pointer_{rate}_frames_per_s {fps:.1f}")
print(f"ratio pointer_{rate}_move_to_frame_p50_ms {pct(50):.1f}")
print(f"ratio pointer_{rate}_move_to_frame_p90_ms {pct(90):.1f}")
print(f"ratio pointer_{rate}_idle_cpu_percent {idle}")
print(f"# {rate}: {len(moves)} moves in {(last - first) / 1e6:.1f} s, "
      f"{len(lat)} seen, {len(moving)} frames meanwhile")
PY
}

for rate in "${rates[@]}"; do measure "$rate"; done
