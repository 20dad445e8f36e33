# The start the real-window tests share; sourced by them (bash).
#
#   need_tools TOOL...         exit 77 (skipped) when one is not installed
#   need_close_tool PATH       exit 77 when there is no tool to close a window
#   inside_xvfb SCRIPT ARGS... run SCRIPT again inside a fresh X server of its
#                              own, unless already there
#   fail REASON                end the test, showing the program's logs in $work
#   make_work_dir              a scratch directory in $work, removed at exit
#                              with the program whose process id is in $pid
# and, for waiting on the screen (each script sets origin_x,
# origin_y to the window's place on the X screen):
#   take_shot                  the X screen to $shot, the one before to $previous
#   colours X Y ...            the colours (RRGGBB) of window pixels in $shot
#   await_colours WHAT C... X Y ...
#                              screenshots until the pixels have those colours
#   await_settled WHAT C... X Y ...
#                              the same, in two screenshots in a row that are
#                              the same: the program has drawn all and waits
#   await WHAT CHECK ARGS...   CHECK until it succeeds
# each polling every $poll seconds and failing after $screen_limit seconds.

# Time limits, generous for a busy 2-core machine running tests side by side.
screen_limit=30 # seconds for a screen, a printout or the exit to come
poll=0.2        # seconds between screenshots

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
  shot="$work/shot.ppm"
  previous="$work/previous.ppm"
  pid=
  trap 'if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi; rm -rf "$work"' EXIT
}

# Microseconds of wall-clock time, for time limits.
# Ends the test with a reason, then whatever the program and a recording left
# in the work directory (stdout in out.txt, stderr in err.txt, the recording
# in session.script). A test with more to show defines its own fail after
# sourcing this file.
fail() {
  echo "FAIL: $*"
  local name
  for name in out.txt err.txt session.script; do
    [ -f "$work/$name" ] && { echo "--- $name:"; cat "$work/$name"; }
  done
  exit 1
}

now_us() {
  local t=$EPOCHREALTIME
  echo $((${t%.*} * 1000000 + 10#${t#*.}))
}

# Seconds (with tenths) since microsecond time $1.
since() {
  local d=$(($(now_us) - $1))
  printf '%d.%d' $((d / 1000000)) $((d % 1000000 / 100000))
}

take_shot() {
  if [ -f "$shot" ]; then mv "$shot" "$previous"; fi
  import -window root -depth 8 "$shot" || fail "import could not take a screenshot"
}

# The colours (RRGGBB) of window pixels x1 y1 x2 y2 ... in the latest
# screenshot, one line, separated by spaces.
colours() {
  local format="" x y
  while [ $# -ge 2 ]; do
    x=$(($1 + origin_x)) y=$(($2 + origin_y))
    format+="%[hex:p{$x,$y}] "
    shift 2
  done
  convert "$shot" -depth 8 -format "${format% }" info:
}

# Runs CHECK ARGS... every $poll seconds until it succeeds; fails with WHAT
# (and what CHECK last printed) after $screen_limit seconds.
await() {
  local what=$1 start said
  shift
  step=$what
  start=$(now_us)
  until said=$("$@"); do
    [ $(($(now_us) - start)) -lt $((screen_limit * 1000000)) ] ||
      fail "$what: not within $screen_limit s${said:+; $said}"
    sleep "$poll"
  done
  echo "$what after $(since "$start") s"
}

# A screenshot whose window pixels x1 y1 ... have the colours C1 ... (in
# order); says what they are when not.
shot_shows() {
  local expected=$1 seen
  shift
  take_shot
  seen=$(colours "$@")
  [ "$seen" = "$expected" ] || { echo "pixels ($*) are $seen, expected $expected"; return 1; }
}

await_colours() {
  local what=$1
  shift
  await "$what" shot_shows "$@"
}

await_settled() {
  local what=$1
  shift
  rm -f "$shot" "$previous"
  await "$what" shot_settles_since_last "$@"
}

# shot_shows, and the screen as in the screenshot before (kept across polls).
shot_settles_since_last() {
  shot_shows "$@" || return 1
  [ -f "$previous" ] && cmp -s "$shot" "$previous" || { echo "the screen still changes"; return 1; }
}
