#!/usr/bin/env bash
# Installs the built project into a temporary prefix, builds the window
# gallery example against it with find_package(dravo), runs it headless and
# checks that it ended with status 0, wrote its screenshots, and read back
# what its script left in the controls window.
#   example_build_test.sh CMAKE BUILD_DIR EXAMPLE_SOURCE_DIR
set -euo pipefail

cmake_command="$1"
build_dir="$2"
example_dir="$3"

work="$(mktemp -d "${TMPDIR:-/tmp}/dravo-example.XXXXXX")"
trap 'rm -rf "$work"' EXIT

step() {
  local log="$work/$1.log"
  shift
  if ! "$@" >"$log" 2>&1; then
    echo "FAILED: $*"
    cat "$log"
    exit 1
  fi
}

step install "$cmake_command" --install "$build_dir" --prefix "$work/prefix"
step configure "$cmake_command" -S "$example_dir" -B "$work/build" \
  -DCMAKE_PREFIX_PATH="$work/prefix" -DCMAKE_BUILD_TYPE=RelWithDebInfo
step build "$cmake_command" --build "$work/build" -j2

status=0
"$work/build/window_gallery" "$work/shots" >"$work/out.txt" 2>"$work/err.txt" || status=$?
if [[ $status -ne 0 ]]; then
  echo "FAILED: window_gallery ended with status $status"
  cat "$work/out.txt" "$work/err.txt"
  exit 1
fi
expected="name=DravGallery count=123 sound=0 colour=Blue"
if ! grep -qx "$expected" "$work/out.txt"; then
  echo "FAILED: window_gallery printed something else than: $expected"
  cat "$work/out.txt" "$work/err.txt"
  exit 1
fi
if [[ ! -s "$work/shots/controls.png" ]]; then
  echo "FAILED: window_gallery wrote no controls.png"
  exit 1
fi
if [[ ! -s "$work/shots/gallery.png" ]]; then
  echo "FAILED: window_gallery wrote no gallery.png"
  exit 1
fi
# The PNG signature, then the IHDR chunk's width and height: 800 x 600.
header="$(od -An -tx1 -N24 "$work/shots/gallery.png" | tr -d ' \n')"
if [[ "$header" != 89504e470d0a1a0a0000000d494844520000032000000258 ]]; then
  echo "FAILED: gallery.png is not an 800x600 PNG (header $header)"
  exit 1
fi
echo "window_gallery built against the installed package and wrote gallery.png"
