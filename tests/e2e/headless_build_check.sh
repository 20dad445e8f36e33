#!/usr/bin/env bash
# A dravo-demo built without the window: it links no SDL2, refuses to open a
# window with status 1 and a message that names --headless, and runs the
# tour headless to its end (status 0).
#   headless_build_check.sh DEMO TOUR_SCRIPT
set -euo pipefail
demo="$1"
tour="$2"
work="$(mktemp -d "${TMPDIR:-/tmp}/dravo-headless-build.XXXXXX")"
trap 'rm -rf "$work"' EXIT

if readelf -d "$demo" | grep -i 'NEEDED.*sdl'; then
  echo "FAILED: a build without the window links SDL2 (above)"
  exit 1
fi
status=0
DISPLAY=:1 "$demo" >"$work/window.out" 2>&1 || status=$?
if [[ $status -ne 1 ]] || ! grep -q -- "--headless" "$work/window.out"; then
  echo "FAILED: asked for the window, the build without it ended with $status and said:"
  cat "$work/window.out"
  exit 1
fi
mkdir "$work/c" "$work/d" "$work/shots"
status=0
"$demo" --headless --script "$tour" --shots "$work/shots" --printer "$work/lpt1.txt" \
  --drive C="$work/c" --drive D="$work/d" >"$work/tour.out" 2>&1 || status=$?
if [[ $status -ne 0 ]]; then
  echo "FAILED: the tour on the build without the window ended with $status:"
  cat "$work/tour.out"
  exit 1
fi
echo "the build without the window links no SDL2, refuses the window and runs the tour headless"
