#!/usr/bin/env bash
# bourselo --reset-tables in scratch folders: it writes the three default
# tables where the game keeps them, byte for byte what start-up (and the
# RESET SCORES button, through the same writing) puts there, says nothing
# and ends with 0; in a folder it may not write, one line and status 1,
# and the tables stay as they were.
# $1: the ready-to-run folder holding the program, art/ and sound/.
# Exits 77 (skipped) where the game can't be put where nobody reaches it.
set -u
game_dir=$(cd "$1" && pwd)
. "$(dirname "$0")/lib/game_run.sh"
. "$(dirname "$0")/lib/cage_user.sh"
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
tables="hs_oneday_highs.txt hs_div_highs.txt hs_bigprofit_highs.txt"
# Root writes anywhere, so root runs the unwritable case as nobody, from a
# copy of the game that nobody can reach.
as=()
if [ "$(id -u)" = 0 ]; then
  as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
chmod 755 "$work"
game_copy_for "$work/game" "$game_dir" "${as[@]}"
game_dir=$work/game

folder() {
  mkdir "$work/$1"
  ln -s "$game_dir/art" "$work/$1/art"
  ln -s "$game_dir/sound" "$work/$1/sound"
  cd "$work/$1" || exit 1
}

reset_tables() {
  game_out=$("$@" ${BOURSELO_EMULATOR:-} "$game_dir/bourselo" --reset-tables 2>"$work/err")
  game_status=$?
  game_err=$(cat "$work/err")
}

# The defaults as start-up writes them into an empty folder.
folder started
game_run 2 "$game_dir/bourselo"
[ "$game_status" = 0 ] || fail "start-up: status $game_status"

# Missing, changed and short tables all come back as the defaults.
folder reset
printf '%640s' x >hs_oneday_highs.txt
printf 'short' >hs_div_highs.txt
reset_tables
[ "$game_status" = 0 ] || fail "--reset-tables: status $game_status"
[ -z "$game_out$game_err" ] || fail "--reset-tables said something"
for t in $tables; do
  cmp -s "$t" "$work/started/$t" || fail "$t is not the default table"
done
[ "$(ls -A | grep -vc '^\(art\|sound\|hs_.*_highs\.txt\|hs_tables\.lock\)$')" = 0 ] || fail "files left beside the tables: $(ls -A)"
echo "missing, changed and short tables: the defaults, silently, status 0"

# A folder the operator may not write: one line naming it, status 1, and
# the tables untouched.
folder locked
printf '%640s' x >hs_oneday_highs.txt
cp hs_oneday_highs.txt before
chmod 555 .
reset_tables "${as[@]}"
chmod 755 .
[ "$game_status" = 1 ] || fail "unwritable folder: status $game_status, not 1"
[ -z "$game_out" ] || fail "unwritable folder: stdout is not empty"
expect_one_line "unwritable folder" "could not be written in $work/locked"
cmp -s hs_oneday_highs.txt before || fail "unwritable folder: the table changed"
echo "unwritable folder: one line, status 1, the table as it was"
echo "PASS"
