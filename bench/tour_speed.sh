#!/usr/bin/env bash
# How much faster than its own virtual time the headless tour runs, and its
# peak memory. Runs scripts/tour.script through dravo-demo --headless with
# fixed drives, printer file and shots in a temporary directory, several
# times; prints the best wall time against the script's virtual time (its
# ticks / 18.2) and the largest max RSS of the runs, each against its goal.
# Usage: bench/tour_speed.sh [DEMO-BINARY] [RUNS]   (default: build/dravo-demo, 5)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
demo="$(realpath "${1:-$root/build/dravo-demo}")"
runs="${2:-5}"
script="$root/scripts/tour.script"
[ -x "$demo" ] || { echo "no demo binary at $demo (build first)" >&2; exit 1; }

# The script's ticks: a move takes one tick per step of at most 14 pixels
# (the pointer starts at the screen's centre), a click two, a character one,
# a wait its count.
ticks=$(awk '
  function ceildiv(a) { if (a < 0) a = -a; return int((a + 13) / 14) }
  BEGIN { x = 399; y = 299; t = 0 }
  /^[ \t]*#/ || NF == 0 { next }
  $1 == "move" { sx = ceildiv($2 - x); sy = ceildiv($3 - y); t += (sx > sy ? sx : sy); x = $2; y = $3 }
  $1 == "jump" { x = $2; y = $3 }
  $1 == "click" { t += 2 }
  $1 == "press" || $1 == "release" { t += 1 }
  $1 == "type" { sub(/^[ \t]*type /, ""); t += length($0) }
  $1 == "wait" { t += $2 }
  END { print t }' "$script")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$demo" "$script" "$work" "$runs" "$ticks" <<'PY'
import os, resource, subprocess, sys, time
demo, script, work, runs, ticks = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5])
best, peak = 1e30, 0
for run in range(runs):
    d = os.path.join(work, str(run))
    for sub in ("c", "d", "shots"):
        os.makedirs(os.path.join(d, sub))
    cmd = [demo, "--headless", "--script", script, "--shots", os.path.join(d, "shots"),
           "--drive", "C=" + os.path.join(d, "c"), "--drive", "D=" + os.path.join(d, "d"),
           "--printer", os.path.join(d, "lpt1.txt")]
    start = time.perf_counter()
    child = subprocess.Popen(cmd, cwd=d, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        sys.exit(f"tour run {run} ended with exit status {code}")
    best = min(best, wall)
    peak = max(peak, usage.ru_maxrss)  # kilobytes
virtual = ticks / 18.2
print(f"tour: {ticks} ticks = {virtual:.1f} s virtual, best wall {best:.3f} s of {runs} runs")
print(f"tour speed: {virtual / best:.0f} times faster than virtual time")
print(f"tour peak memory: {peak / 1024:.1f} MB (max RSS)")
# The floor for the speed and the ceiling for the memory, as in scripts/bench.
print(f"goal tour_speed 500 {'meets' if virtual / best >= 500 else 'misses'} (at least)")
print(f"goal tour_memory 16 {'meets' if peak / 1024 <= 16 else 'misses'} (MB, at most)")
PY
