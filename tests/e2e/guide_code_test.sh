#!/usr/bin/env bash
# The documentation quotes the examples: every code block in docs/guide.md,
# and every C++, CMake or make block in README.md and the other pages of
# docs/, must appear, line for line, in one of the example programs or their
# build files, so that what the pages show is what the example tests build
# and run. Shell blocks outside the guide are commands, not quotes.
#   guide_code_test.sh SOURCE_DIR
set -euo pipefail

root="$1"
guide="$root/docs/guide.md"
work="$(mktemp -d "${TMPDIR:-/tmp}/dravo-guide.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# Each fenced block of PAGE to a file of its own under DIR: block.N. With
# ALL=0 only blocks fenced as cpp, cmake or make are taken.
split_blocks() {
  local page="$1" dir="$2" all="$3"
  mkdir -p "$dir"
  awk -v dir="$dir" -v all="$all" '
    /^```/ {
      if (inside) { inside = 0; if (take) close(file); next }
      inside = 1
      lang = substr($0, 4)
      take = all || lang == "cpp" || lang == "cmake" || lang == "make"
      if (take) { n++; file = dir "/block." n; printf "" > file }
      next
    }
    inside && take { print > file }
  ' "$page"
}

sources=("$root"/examples/*/*.cpp "$root"/examples/*/CMakeLists.txt "$root"/examples/*/Makefile)

failed=0
checked=0
check_page() {
  local page="$1" dir="$2" block needle found source
  for block in "$dir"/block.*; do
    [[ -e "$block" ]] || continue
    checked=$((checked + 1))
    needle="$(cat "$block")"
    found=0
    for source in "${sources[@]}"; do
      if [[ "$(cat "$source")" == *"$needle"* ]]; then
        found=1
        break
      fi
    done
    if [[ $found -eq 0 ]]; then
      echo "FAILED: this block of ${page#"$root"/} is in no example:"
      cat "$block"
      failed=1
    fi
  done
}

split_blocks "$guide" "$work/guide" 1
guide_blocks=("$work"/guide/block.*)
[[ -e "${guide_blocks[0]}" ]] || { echo "FAILED: no code blocks in $guide"; exit 1; }
check_page "$guide" "$work/guide"

n=0
for page in "$root/README.md" "$root"/docs/*.md; do
  [[ "$page" == "$guide" ]] && continue
  n=$((n + 1))
  split_blocks "$page" "$work/page.$n" 0
  check_page "$page" "$work/page.$n"
done

[[ $failed -eq 0 ]] || exit 1
echo "all $checked quoted code blocks of the guide, the README and docs/ are taken from the examples"
