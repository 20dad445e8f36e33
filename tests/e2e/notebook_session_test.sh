#!/usr/bin/env bash
# Drives the notebook example headless through its scripts (tests/e2e/notebook,
# which find buttons and menu rows by caption and check what the screen shows)
# and checks what it left on drive D: and on the printer, byte for byte:
#   create  a new notebook: two cards typed in, one deleted, SAVE
#   reload  LOAD at start with a read fault answered RETRY (a card with
#           escaped tab and line end among them), PRINT, an edit, SAVE with a
#           write fault answered RETRY
#   unreadable  LOAD with a read fault answered CANCEL: an empty notebook,
#           and the file is left alone
#   cancel  SAVEs with a write, a create and a rename fault, each answered
#           CANCEL: the file stays as it was
#   crash   a run that ends inside a failing SAVE: the file stays as it was,
#           and the next SAVE replaces it whole
#   subdir  a card file in a subdirectory, saved there
#   scroll  twenty cards: the menu scrolls, a scrolled row is picked and
#           printed, NEW adds a card scrolled into view
#   notebook_session_test.sh NOTEBOOK SCRIPTS_DIR WORK_DIR
set -euo pipefail

notebook="$1"
scripts="$2"
work="$3"

fail() {
  echo "FAILED: $*"
  exit 1
}

# Runs the notebook with script $1 on drive directory $2, and the card file
# $4 when given; its status must be $3. Standard output goes to $work/$1.out.
run() {
  local name="$1" drive="$2" want="$3" status=0
  "$notebook" --script "$scripts/$name.script" --shots "$work/shots-$name" \
    --drive "D=$drive" --printer "$work/lpt1-$name.txt" ${4:+"$4"} \
    >"$work/$name.out" 2>"$work/$name.err" || status=$?
  if [[ $status -ne $want ]]; then
    echo "FAILED: notebook with $name.script ended with status $status, not $want"
    cat "$work/$name.out" "$work/$name.err"
    exit 1
  fi
}

# File $1 must hold exactly what file $2 holds.
same() {
  if ! cmp -s "$1" "$2"; then
    echo "FAILED: $2 is not as expected; expected:"
    od -c "$1" | head -20
    echo "found:"
    od -c "$2" 2>&1 | head -20
    exit 1
  fi
}

said() {
  grep -qxF "$2" "$work/$1.out" || {
    echo "FAILED: the $1 run did not say: $2"
    cat "$work/$1.out"
    exit 1
  }
}

d="$work/d"
mkdir -p "$d"

run create "$d" 0
said create "no file D:CARDS.TXT: a new notebook"
said create "saved 2 cards to D:CARDS.TXT"
printf 'Ada Lovelace\t555-0100\t36\tfirst programmer\r\nCharles Babbage\t\t79\t\r\n' \
  >"$work/create.txt"
same "$work/create.txt" "$d/cards.txt"
[[ ! -e "$d/cards.\$\$\$" ]] || fail "create left the temporary file"

# A card no one can type: a tab and a line end in its fields, escaped.
printf 'Tab\\there\t\t7\tline\\none\r\n' >>"$d/cards.txt"
run reload "$d" 0
said reload "loaded 3 cards from D:CARDS.TXT"
said reload "saved 3 cards to D:CARDS.TXT"
printf 'Ada Lovelace\t555-0100\t36\tfirst programmer\r\n' >"$work/reload.txt"
printf 'Charles Babbage\t\t79\tanalytical engine\r\n' >>"$work/reload.txt"
printf 'Tab\\there\t\t7\tline\\none\r\n' >>"$work/reload.txt"
same "$work/reload.txt" "$d/cards.txt"
# The page: four lines of 41 columns, printed before the note was added.
printf '%-41s\r\n' "Name:  Charles Babbage" "Phone:" "Age:   79" "Note:" >"$work/page.txt"
same "$work/page.txt" "$work/lpt1-reload.txt"
[[ -s "$work/shots-reload/write-fault.png" ]] || fail "no screenshot of the error dialog"

cp "$d/cards.txt" "$work/before.txt"
run unreadable "$d" 0
said unreadable "not loaded D:CARDS.TXT"
said unreadable "quit with 0 cards"
same "$work/before.txt" "$d/cards.txt"

run cancel "$d" 0
[[ "$(grep -cxF "not saved D:CARDS.TXT" "$work/cancel.out")" == 3 ]] ||
  fail "cancel did not report three failed saves: $(cat "$work/cancel.out")"
same "$work/before.txt" "$d/cards.txt"
[[ ! -e "$d/cards.\$\$\$" ]] || fail "a cancelled save left the temporary file"

run crash "$d" 2
same "$work/before.txt" "$d/cards.txt"
# The run ended after the temporary file was made: the save was under way.
[[ -e "$d/cards.\$\$\$" ]] || fail "the crashed save made no temporary file: it never started"
[[ -s "$work/shots-crash/crash.png" ]] || fail "no screenshot of the dialog the run ended in"
# The next run saves the same change without a fault: the file is replaced
# whole, and the temporary file the crash may have left goes with it.
run resave "$d" 0
said resave "saved 3 cards to D:CARDS.TXT"
sed "s/^Ada Lovelace\t/Ada Lovelace King\t/" "$work/before.txt" >"$work/resave.txt"
same "$work/resave.txt" "$d/cards.txt"
[[ ! -e "$d/cards.\$\$\$" ]] || fail "the temporary file is still there after a save"

d2="$work/d2"
mkdir -p "$d2"
for n in $(seq -w 1 20); do printf 'Card %s\t\t%d\t\r\n' "$n" "$((10#$n))"; done >"$d2/cards.txt"
cp "$d2/cards.txt" "$work/scroll.txt"
printf 'Zed\t\t0\t\r\n' >>"$work/scroll.txt"
run scroll "$d2" 0
said scroll "loaded 20 cards from D:CARDS.TXT"
said scroll "printed Card 16"
said scroll "saved 21 cards to D:CARDS.TXT"
same "$work/scroll.txt" "$d2/cards.txt"
printf '%-41s\r\n' "Name:  Card 16" "Phone:" "Age:   16" "Note:" >"$work/page16.txt"
same "$work/page16.txt" "$work/lpt1-scroll.txt"
# A card file in a subdirectory is saved in its place.
d3="$work/d3"
mkdir -p "$d3/sub"
printf 'Sub\t\t1\tx\r\n' >"$d3/sub/list.txt"
cp "$d3/sub/list.txt" "$work/subdir.txt"
run subdir "$d3" 0 'D:\SUB\LIST.TXT'
said subdir 'saved 1 card to D:\SUB\LIST.TXT'
same "$work/subdir.txt" "$d3/sub/list.txt"
[[ "$(find "$d3" -type f)" == "$d3/sub/list.txt" ]] ||
  fail "the save left other files: $(find "$d3" -type f)"

echo "notebook: create, reload and print, RETRY, CANCEL, an unreadable file, crash, subdirectory, scroll: all as expected"
