#!/usr/bin/env bash
# Drives the notebook example headless through its scripts (tests/e2e/notebook,
# which find buttons and menu rows by caption and check what the screen shows)
# and checks what it left on drive D: and on the printer, byte for byte:
#   create  a new notebook: two cards typed in, one deleted, SAVE
#   reload  LOAD at start with a read fault answered RETRY (a card with
#           escaped tab and line end among them), PRINT, an edit, SAVE with a
#           write fault answered RETRY
#   unreadable  LOAD with a read fault answered CANCEL: an empty notebook;
#           SAVE asks before replacing the file it never read, CANCEL
#           leaves the file alone
#   cancel  SAVEs with a write, a create and a rename fault, each answered
#           CANCEL: the file stays as it was; QUIT asks, DISCARD
#   crash   a run that ends inside a failing SAVE: the file stays as it was
#           and no temporary file is left; the next SAVE replaces it whole,
#           its mode kept, without touching another notebook's temporary file
#   quit    unsaved changes: QUIT and the close box ask SAVE, DISCARD or
#           CANCEL, also after a failed SAVE
#   replace SAVE over a file not read: REPLACE replaces it
#   tempdrive  SAVE to the C: made for the run is refused; DISCARD
#   readonly   SAVE over a read-only file is refused, nothing written
#   long    fields longer than the form shows are kept whole through a SAVE
#   toolarge   a file over 16 MiB is neither loaded nor saved over
#   subdir  a card file in a subdirectory, saved there
#   scroll  twenty cards: the menu scrolls, a scrolled row is picked and
#           printed, NEW adds a card scrolled into view
#   delete  a card deleted in a scrolled menu: the next one takes its place
#           and the menu keeps its rows
#   load    LOAD over unsaved changes asks; a card file in another
#           directory picked in the open-file dialog replaces the cards and
#           is the one SAVE writes; a file over 16 MiB and a cancelled
#           dialog keep the cards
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
said create "no file D:CARDS.TXT"
said create "saved 2 cards to D:CARDS.TXT"
printf 'Ada Lovelace\t555-0100\t36\tfirst programmer\r\nCharles Babbage\t\t79\t\r\n' \
  >"$work/create.txt"
same "$work/create.txt" "$d/cards.txt"
# No temporary file (CARDS.$00 and the like) is left.
no_temporary() {
  if compgen -G "$1/cards.\$*" >/dev/null; then
    fail "$2 left a temporary file: $(ls "$1")"
  fi
}
no_temporary "$d" create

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
no_temporary "$d" "a cancelled save"

run crash "$d" 2
same "$work/before.txt" "$d/cards.txt"
[[ -s "$work/shots-crash/crash.png" ]] || fail "no screenshot of the dialog the run ended in"
# The failed temporary file went before the question was put.
no_temporary "$d" crash
# The next run saves the same change without a fault: the file is replaced
# whole and keeps its mode. Another notebook's save of the same file, under
# way meanwhile (its temporary file CARDS.$00), is left alone.
chmod 0640 "$d/cards.txt"
printf 'another notebook' >"$d/cards.\$00"
run resave "$d" 0
said resave "saved 3 cards to D:CARDS.TXT"
sed "s/^Ada Lovelace\t/Ada Lovelace King\t/" "$work/before.txt" >"$work/resave.txt"
same "$work/resave.txt" "$d/cards.txt"
[[ "$(stat -c %a "$d/cards.txt")" == 640 ]] || fail "the save changed the mode to $(stat -c %a "$d/cards.txt")"
[[ "$(cat "$d/cards.\$00")" == "another notebook" ]] || fail "resave touched another save's file"
rm "$d/cards.\$00"
no_temporary "$d" resave

# Unsaved changes asked about at QUIT and at the close box; SAVE there saves.
d4="$work/d4"
mkdir -p "$d4"
cp "$work/before.txt" "$d4/cards.txt"
run quit "$d4" 0
[[ "$(grep -cxF "not saved D:CARDS.TXT" "$work/quit.out")" == 1 ]] || fail "quit: the failed save"
said quit "saved 4 cards to D:CARDS.TXT"
cp "$work/before.txt" "$work/quit.txt"
printf '\t\t0\t\r\n' >>"$work/quit.txt"
same "$work/quit.txt" "$d4/cards.txt"

# SAVE over a file that was not read asks first; REPLACE replaces it.
cp "$work/before.txt" "$d4/cards.txt"
run replace "$d4" 0
said replace "saved 1 card to D:CARDS.TXT"
printf 'Zed\t\t0\t\r\n' >"$work/replace.txt"
same "$work/replace.txt" "$d4/cards.txt"

# The C: made for this run is deleted at its end: no card file goes there.
cp "$work/before.txt" "$d4/cards.txt"
run tempdrive "$d4" 0
said tempdrive "not saved C:CARDS.TXT: drive C: is deleted when the notebook ends"
said tempdrive "quit with 4 cards"
same "$work/before.txt" "$d4/cards.txt"

# A read-only card file is refused and left as it is, mode and all.
chmod 0444 "$d4/cards.txt"
run readonly "$d4" 0
said readonly "not saved D:CARDS.TXT: the file is read-only"
same "$work/before.txt" "$d4/cards.txt"
[[ "$(stat -c %a "$d4/cards.txt")" == 444 ]] || fail "the read-only file's mode changed"
no_temporary "$d4" readonly
chmod 0600 "$d4/cards.txt"

# Fields longer than the form shows (UTF-8 text) stay whole through a SAVE.
long_name='Åsa Öberg-Lindqvist Söderström'
long_note="$(printf 'n%.0s' $(seq 1 50))"
printf '%s\t555\t40\t%s\r\n' "$long_name" "$long_note" >"$d4/cards.txt"
run long "$d4" 0
printf '%s\t5559\t40\t%s\r\n' "$long_name" "$long_note" >"$work/long.txt"
same "$work/long.txt" "$d4/cards.txt"

# A card file over 16 MiB is not loaded and not saved over.
head -c $((16 * 1024 * 1024 + 1)) /dev/zero | tr '\0' 'x' >"$d4/cards.txt"
cp "$d4/cards.txt" "$work/big.txt"
run toolarge "$d4" 0
said toolarge "not loaded D:CARDS.TXT: larger than 16 MiB"
said toolarge "not saved D:CARDS.TXT: the file is larger than 16 MiB"
cmp -s "$work/big.txt" "$d4/cards.txt" || fail "the file over 16 MiB was changed"

d2="$work/d2"
mkdir -p "$d2"
for n in $(seq -w 1 20); do printf 'Card %s\t\t%d\t\r\n' "$n" "$((10#$n))"; done >"$d2/cards.txt"
cp "$d2/cards.txt" "$work/twenty.txt"
# Deleting in a scrolled menu; nothing saved.
run delete "$d2" 0
said delete "quit with 18 cards"
same "$work/twenty.txt" "$d2/cards.txt"
cp "$d2/cards.txt" "$work/scroll.txt"
printf 'Zed\t\t0\t\r\n' >>"$work/scroll.txt"
run scroll "$d2" 0
said scroll "loaded 20 cards from D:CARDS.TXT"
said scroll "printed Card 16"
said scroll "saved 21 cards to D:CARDS.TXT"
same "$work/scroll.txt" "$d2/cards.txt"
printf '%-41s\r\n' "Name:  Card 16" "Phone:" "Age:   16" "Note:" >"$work/page16.txt"
same "$work/page16.txt" "$work/lpt1-scroll.txt"
# LOAD: D:\OLD\OTHER.TXT replaces the cards and is saved in its place;
# D:\BIG.TXT (over 16 MiB) is not read; D:\CARDS.TXT is left as it is.
d5="$work/d5"
mkdir -p "$d5/old"
printf 'Ada\t\t36\t\r\nBob\t\t40\t\r\n' >"$d5/cards.txt"
cp "$d5/cards.txt" "$work/load-cards.txt"
cp "$work/big.txt" "$d5/big.txt"
printf 'Olga\t555\t51\tfrom old\r\nno card here\r\nPia\t\t22\t\r\n' >"$d5/old/other.txt"
run load "$d5" 0
said load "loaded 2 cards from D:CARDS.TXT"
said load 'loaded 2 cards from D:\OLD\OTHER.TXT, 1 lines not read'
said load 'saved 2 cards to D:\OLD\OTHER.TXT'
said load 'not loaded D:\BIG.TXT: larger than 16 MiB'
said load "load cancelled"
said load "quit with 2 cards"
printf 'Olga\t555\t52\tfrom old\r\nPia\t\t22\t\r\n' >"$work/load-other.txt"
same "$work/load-other.txt" "$d5/old/other.txt"
same "$work/load-cards.txt" "$d5/cards.txt"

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

echo "notebook: create, reload and print, RETRY, CANCEL, an unreadable file, crash, quit, replace, temporary C:, read-only, long fields, over 16 MiB, subdirectory, scroll, delete, load: all as expected"
