# The start the real-window tests share; sourced by them (bash).
#
#   need_tools TOOL...         exit 77 (skipped) when one is not installed
#   need_close_tool PATH       exit 77 when there is no tool to close a window
#   inside_xvfb SCRIPT ARGS... run SCRIPT again inside a fresh X server of its
#                              own, unless already there
#   make_work_dir              a scratch directory in $work, removed at exit
#                              with the program whose process id is in $pid

need_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "skipped: $tool is not installed"
      exit 77
    fi
  done
}

need_close_tool() {
  if [ ! -x "$1" ]; then
    echo "skipped: no tool to close an X window (libx11-dev missing at build time)"
    exit 77
  fi
}

# The server must not reset when its last client goes: the programs run one
# after the other, and one that opens the display during a reset is refused.
inside_xvfb() {
  if [ -z "${DRAVO_REAL_WINDOW_INSIDE:-}" ]; then
    exec env DRAVO_REAL_WINDOW_INSIDE=1 xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
      bash "$@"
  fi
}

make_work_dir() {
  work=$(mktemp -d)
  pid=
  trap 'if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi; rm -rf "$work"' EXIT
}
