#!/usr/bin/env bash
# The Debian package: `cpack -G DEB` in a build makes a .deb that holds the
# stripped libraries, the public headers, the CMake package, both .pc files,
# dravo-demo and the docs; unpacked with dpkg-deb -x, it builds the window
# gallery, which then runs.
#   deb_package_test.sh CMAKE BUILD_DIR EXAMPLES_DIR
set -euo pipefail

cmake_command="$1"
build_dir="$2"
examples_dir="$3"
cpack_command="$(dirname "$cmake_command")/cpack"

work="$(mktemp -d "${TMPDIR:-/tmp}/dravo-deb.XXXXXX")"
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAILED: $*"
  exit 1
}

(cd "$work" && "$cpack_command" --config "$build_dir/CPackConfig.cmake" -G DEB -B "$work/pkg") \
  >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack -G DEB"; }
deb="$(find "$work/pkg" -maxdepth 1 -name 'dravo_*.deb' | head -1)"
[[ -n "$deb" ]] || fail "no dravo_*.deb made"
dpkg-deb -x "$deb" "$work/root"
usr="$work/root/usr"

for want in bin/dravo-demo include/dravo/dravo.h include/dravo/window.h include/dravo/windows/windows.h \
  lib/libdravo_toolkit.a lib/libdravo_launcher.a lib/libdravo_platform.a lib/libdravo_host_headless.a \
  lib/cmake/dravo/dravoConfig.cmake lib/pkgconfig/dravo.pc lib/pkgconfig/dravo-window.pc \
  share/doc/dravo/README.md share/doc/dravo/guide.md; do
  [[ -e "$usr/$want" ]] || fail "the package has no /usr/$want"
done
if find "$usr" -path '*/demo/*' -o -name 'libdravo_demo*' | grep .; then
  fail "the package holds the demo's library or headers (above)"
fi
# Stripped: no debug information in the libraries or the program.
for file in "$usr"/lib/libdravo_*.a "$usr/bin/dravo-demo"; do
  if readelf -S -W "$file" 2>/dev/null | grep -q '\.debug_info'; then
    fail "$(basename "$file") keeps its debug information"
  fi
done

# The window gallery, built against the unpacked tree, runs headless.
"$cmake_command" -S "$examples_dir/window_gallery" -B "$work/gallery" \
  -DCMAKE_PREFIX_PATH="$usr" >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; fail "configure the window gallery against the package"; }
"$cmake_command" --build "$work/gallery" >"$work/build.log" 2>&1 ||
  { cat "$work/build.log"; fail "build the window gallery against the package"; }
mkdir "$work/shots"
"$work/gallery/window_gallery" --headless --shots "$work/shots" >"$work/gallery.out" 2>&1 ||
  { cat "$work/gallery.out"; fail "the window gallery built on the package did not end with 0"; }
grep -qx "name=DravGallery count=123 sound=0 colour=Blue" "$work/gallery.out" ||
  { cat "$work/gallery.out"; fail "the window gallery printed something else"; }
echo "package $(basename "$deb"): $(du -k "$deb" | cut -f1) KB"
