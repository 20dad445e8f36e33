#!/usr/bin/env bash
# The programmer's guide quotes the examples: every code block in
# docs/guide.md must appear, line for line, in one of the example programs
# or their build files, so that what the guide shows is what the example
# tests build and run.
#   guide_code_test.sh SOURCE_DIR
set -euo pipefail

root="$1"
guide="$root/docs/guide.md"
work="$(mktemp -d "${TMPDIR:-/tmp}/dravo-guide.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# Each fenced block to a file of its own: block.N.
awk -v dir="$work" '
  /^```/ { if (inside) { inside = 0; close(file) } else { inside = 1; n++; file = dir "/block." n; printf "" > file } next }
  inside { print > file }
' "$guide"

sources=("$root"/examples/*/*.cpp "$root"/examples/*/CMakeLists.txt "$root"/examples/*/Makefile)
blocks=("$work"/block.*)
[[ -e "${blocks[0]}" ]] || { echo "FAILED: no code blocks in $guide"; exit 1; }

failed=0
for block in "${blocks[@]}"; do
  needle="$(cat "$block")"
  found=0
  for source in "${sources[@]}"; do
    if [[ "$(cat "$source")" == *"$needle"* ]]; then
      found=1
      break
    fi
  done
  if [[ $found -eq 0 ]]; then
    echo "FAILED: this block of docs/guide.md is in no example:"
    cat "$block"
    failed=1
  fi
done
[[ $failed -eq 0 ]] || exit 1
echo "all ${#blocks[@]} code blocks of docs/guide.md are taken from the examples"
