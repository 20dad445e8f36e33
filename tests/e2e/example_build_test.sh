#!/usr/bin/env bash
# Installs the built project into a temporary prefix, builds the examples
# (window_gallery, order_form, notebook) against it out of the tree, runs them
# headless and checks what they did: exit status 0, the screenshots, what
# their scripts left in the controls, the printed pages and the saved files.
# The notebook's own card-file test runs too (in the CMake build), then its
# headless sessions (notebook_session_test.sh).
#   example_build_test.sh cmake CMAKE BUILD_DIR EXAMPLES_DIR
#       builds with find_package(dravo) and dravo::dravo
#   example_build_test.sh pkg-config CMAKE BUILD_DIR EXAMPLES_DIR
#       builds with each example's plain Makefile and pkg-config's dravo.pc;
#       first checks the installed headers: only include/dravo/, each one
#       compiling on its own with nothing but pkg-config's flags
set -euo pipefail

how="$1"
cmake_command="$2"
build_dir="$3"
examples_dir="$4"
source_root="$(cd "$examples_dir/.." && pwd)"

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

# Builds example $1 into $work/$1 the chosen way.
build_example() {
  local name="$1"
  case "$how" in
    cmake)
      step "configure-$name" "$cmake_command" -S "$examples_dir/$name" -B "$work/$name" \
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=RelWithDebInfo
      step "build-$name" "$cmake_command" --build "$work/$name" -j2
      ;;
    pkg-config)
      # The example's own Makefile, with its sources, in a directory of its own.
      mkdir "$work/$name"
      cp "$examples_dir/$name"/* "$work/$name/"
      step "build-$name" make -C "$work/$name"
      ;;
  esac
}

# Runs example $1 with the launcher's arguments after it; it must end with
# status 0.
run_example() {
  local name="$1" status=0
  shift
  "$work/$name/$name" "$@" >"$work/$name.out" 2>"$work/$name.err" || status=$?
  if [[ $status -ne 0 ]]; then
    echo "FAILED: $name ended with status $status"
    cat "$work/$name.out" "$work/$name.err"
    exit 1
  fi
}

case "$how" in
  cmake) ;;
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
    # They are the tree's include/dravo/, byte for byte, and nothing more:
    # no demo header, no internal one.
    diff -r "$source_root/include/dravo" "$prefix/include/dravo" ||
      fail "installed headers differ from include/dravo/ (above)"
    # Only the toolkit's libraries: the demo's library is not installed.
    if find "$prefix" -name 'libdravo_demo*' | grep -q .; then
      fail "the demo's library is installed"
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
    # <dravo/dravo.h> brings every installed header but the window's two
    # (window.h and hosts/host_sdl.h); <dravo/window.h> brings them all.
    umbrella_deps() {
      printf '#include <dravo/%s>\n' "$1" >"$work/umbrella.cpp"
      # shellcheck disable=SC2086
      c++ -std=c++20 $cflags -M "$work/umbrella.cpp" | tr ' \\' '\n\n' | grep '\.h$' |
        xargs -r realpath >"$work/umbrella.deps"
    }
    umbrella_deps dravo.h
    while IFS= read -r header; do
      name="${header#"$prefix/include/"}"
      included=no
      grep -qxF "$(realpath "$header")" "$work/umbrella.deps" && included=yes
      case "$name:$included" in
        dravo/window.h:yes | dravo/hosts/host_sdl.h:yes)
          fail "<dravo/dravo.h> includes $name: a program without the window would see SDL's host" ;;
        dravo/window.h:no | dravo/hosts/host_sdl.h:no) ;;
        *:no) fail "<dravo/dravo.h> does not include $name" ;;
      esac
    done < <(find "$prefix/include/dravo" -name '*.h' | sort)
    umbrella_deps window.h
    while IFS= read -r header; do
      if ! grep -qxF "$(realpath "$header")" "$work/umbrella.deps"; then
        fail "<dravo/window.h> does not include ${header#"$prefix/include/"}"
      fi
    done < <(find "$prefix/include/dravo" -name '*.h' | sort)
    ;;
  *)
    fail "unknown way to build: $how (cmake or pkg-config)"
    ;;
esac

# A program that only runs headless links dravo::dravo (or pkg-config's
# dravo) alone: it builds and runs with no SDL2 anywhere in its link, and
# asked for the window it says it has none (status 1).
mkdir "$work/headless_only"
cat >"$work/headless_only/main.cpp" <<'PROGRAM'
#include <dravo/dravo.h>

#include <iostream>

int main(int argc, char** argv) {
  using namespace dravo;
  Program Draw;
  Draw.Name = "headless_only";
  Draw.Main = [] {
    int Driver = platform::InstallUserDriver("vesa16", nullptr);
    int Mode = 1;
    platform::InitGraph(Driver, Mode, "");
    if (platform::GraphResult() != platform::grOk) return 1;
    platform::SetFillStyle(platform::SolidFill, 14);
    platform::Bar(10, 10, 20, 20);
    std::cout << "pixel=" << platform::GetPixel(15, 15) << "\n";
    platform::CloseGraph();
    return 0;
  };
  return RunProgram(argc, argv, Draw);
}
PROGRAM
case "$how" in
  cmake)
    cat >"$work/headless_only/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.20)
project(headless_only LANGUAGES CXX)
find_package(dravo REQUIRED)
add_executable(headless_only main.cpp)
target_link_libraries(headless_only PRIVATE dravo::dravo)
CMAKE
    step configure-headless_only "$cmake_command" -S "$work/headless_only" \
      -B "$work/headless_only/build" -DCMAKE_PREFIX_PATH="$prefix"
    step build-headless_only "$cmake_command" --build "$work/headless_only/build"
    headless_only="$work/headless_only/build/headless_only"
    ;;
  pkg-config)
    # shellcheck disable=SC2046
    step build-headless_only c++ -std=c++20 -o "$work/headless_only/headless_only" \
      "$work/headless_only/main.cpp" $(pkg-config --cflags --libs dravo)
    headless_only="$work/headless_only/headless_only"
    ;;
esac
if readelf -d "$headless_only" | grep -i 'NEEDED.*sdl'; then
  fail "a program linked with dravo alone needs SDL2 (above)"
fi
if [[ "$("$headless_only" --headless)" != "pixel=14" ]]; then
  fail "the headless-only program did not draw"
fi
status=0
DISPLAY=:0 "$headless_only" >"$work/no-window.out" 2>"$work/no-window.err" || status=$?
[[ $status -eq 1 ]] || fail "the headless-only program asked for a window ended with $status, not 1"
grep -qxF "headless_only: this program was built without a window; run it with --headless" \
  "$work/no-window.err" || fail "the headless-only program did not say it has no window: $(cat "$work/no-window.err")"
[[ ! -s "$work/no-window.out" ]] || fail "the headless-only program ran without a window"

# The window gallery: three windows, then a controls window a script fills in.
build_example window_gallery
run_example window_gallery --headless --shots "$work/shots"
expected="name=DravGallery count=123 sound=0 colour=Blue"
if ! grep -qx "$expected" "$work/window_gallery.out"; then
  echo "FAILED: window_gallery printed something else than: $expected"
  cat "$work/window_gallery.out" "$work/window_gallery.err"
  exit 1
fi
[[ -s "$work/shots/controls.png" ]] || fail "window_gallery wrote no controls.png"
[[ -s "$work/shots/gallery.png" ]] || fail "window_gallery wrote no gallery.png"
# The PNG signature, then the IHDR chunk's width and height: 800 x 600.
header="$(od -An -tx1 -N24 "$work/shots/gallery.png" | tr -d ' \n')"
if [[ "$header" != 89504e470d0a1a0a0000000d494844520000032000000258 ]]; then
  fail "gallery.png is not an 800x600 PNG (header $header)"
fi

# The order form: its script fills it in, prints with one printer fault and
# saves with one disk fault, both answered RETRY in the error dialog (an
# unanswered dialog would use the script up: status 2), then OK.
build_example order_form
mkdir "$work/order"
run_example order_form --headless --shots "$work/order" --drive "D=$work/order" \
  --printer "$work/order/lpt1.txt"
printf '%s\n' ORDER "Item:   Papers" "Count:  12" "Colour: Blue" "saved after 1 retries" \
  >"$work/order-expected.out"
if ! cmp -s "$work/order-expected.out" "$work/order_form.out"; then
  echo "FAILED: order_form printed something else than:"
  cat "$work/order-expected.out"
  echo "but:"
  cat "$work/order_form.out" "$work/order_form.err"
  exit 1
fi
# The page: four lines of 30 columns, each ended by CR LF, printed once.
printf '%-30s\r\n' ORDER "Item:   Papers" "Count:  12" "Colour: Blue" >"$work/page-expected.txt"
if ! cmp -s "$work/page-expected.txt" "$work/order/lpt1.txt"; then
  echo "FAILED: the printed page is not the order; it holds:"
  od -c "$work/order/lpt1.txt" | head -20
  exit 1
fi
# D:\ORDER.TXT, created in lower case on the host.
printf '%s\r\n' ORDER "Item:   Papers" "Count:  12" "Colour: Blue" >"$work/file-expected.txt"
if ! cmp -s "$work/file-expected.txt" "$work/order/order.txt"; then
  echo "FAILED: order.txt is not the order; it holds:"
  od -c "$work/order/order.txt" 2>&1 | head -20
  exit 1
fi
for shot in order printer-error disk-error; do
  [[ -s "$work/order/$shot.png" ]] || fail "order_form wrote no $shot.png"
done

# The notebook: its card-file test, then its sessions, driven by scripts.
# The card-file test checks the card file, not the way it was built: it runs
# in the CMake build only, so each ctest run runs it once.
build_example notebook
if [[ "$how" == cmake ]]; then
  mkdir "$work/card-file"
  step card-file-test "$work/notebook/card_file_test" "$work/card-file"
fi
mkdir "$work/notebook-sessions"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
step notebook-sessions bash "$here/notebook_session_test.sh" "$work/notebook/notebook" \
  "$here/notebook" "$work/notebook-sessions"
echo "window_gallery, order_form and notebook built against the installed package ($how) and ran headless"
