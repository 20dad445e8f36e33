#!/usr/bin/env bash
# Installs the built project into a temporary prefix, builds the window
# gallery example against it out of the tree, runs it headless and checks
# that it ended with status 0, wrote its screenshots, and read back what its
# script left in the controls window.
#   example_build_test.sh cmake CMAKE BUILD_DIR EXAMPLE_SOURCE_DIR
#       builds with find_package(dravo) and dravo::dravo
#   example_build_test.sh pkg-config CMAKE BUILD_DIR EXAMPLE_SOURCE_DIR
#       builds with the example's plain Makefile and pkg-config's dravo.pc;
#       first checks the installed headers: only include/dravo/, each one
#       compiling on its own with nothing but pkg-config's flags
set -euo pipefail

how="$1"
cmake_command="$2"
build_dir="$3"
example_dir="$4"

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

fail() {
  echo "FAILED: $*"
  exit 1
}

prefix="$work/prefix"
step install "$cmake_command" --install "$build_dir" --prefix "$prefix"

case "$how" in
  cmake)
    step configure "$cmake_command" -S "$example_dir" -B "$work/build" \
      -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    step build "$cmake_command" --build "$work/build" -j2
    ;;
  pkg-config)
    # Everything the package installs under include/ is in include/dravo/.
    others="$(find "$prefix/include" -mindepth 1 -maxdepth 1 ! -name dravo)"
    [[ -z "$others" ]] || fail "headers installed beside include/dravo: $others"
    [[ -f "$prefix/include/dravo/dravo.h" ]] || fail "no include/dravo/dravo.h"
    [[ -f "$prefix/include/dravo/windows/windows.h" ]] || fail "no include/dravo/windows/windows.h"
    # The installed headers include each other as <dravo/...> only.
    if grep -rn '#include "' "$prefix/include/dravo"; then
      fail "installed headers with a quoted include (above)"
    fi
    libdir="$(dirname "$(find "$prefix" -name dravo.pc -path '*/pkgconfig/*' | head -1)")"
    [[ "$libdir" != . ]] || fail "no dravo.pc installed"
    export PKG_CONFIG_PATH="$libdir${PKG_CONFIG_PATH:+:$PKG_CONFIG_PATH}"
    cflags="$(pkg-config --cflags dravo)" || fail "pkg-config --cflags dravo"
    # Each header compiles on its own, with nothing but the package's flags.
    while IFS= read -r header; do
      name="${header#"$prefix/include/"}"
      printf '#include <%s>\n' "$name" >"$work/one_header.cpp"
      # shellcheck disable=SC2086
      if ! c++ -std=c++20 $cflags -fsyntax-only "$work/one_header.cpp" >"$work/header.log" 2>&1; then
        echo "FAILED: <$name> does not compile on its own"
        cat "$work/header.log"
        exit 1
      fi
    done < <(find "$prefix/include/dravo" -name '*.h' | sort)
    # The example's own Makefile, in a directory of its own.
    mkdir "$work/build"
    cp "$example_dir/main.cpp" "$example_dir/Makefile" "$work/build/"
    step build make -C "$work/build"
    ;;
  *)
    fail "unknown way to build: $how (cmake or pkg-config)"
    ;;
esac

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
echo "window_gallery built against the installed package ($how) and wrote gallery.png"
