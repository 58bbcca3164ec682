#!/usr/bin/env bash
# bourselo --reset-tables started from a folder without art/, the way an
# operator runs it from a shell: the tables are written in the game's own
# folder, whichever way the program is named, and nothing lands where the
# operator stands. A game folder it may not write gives one line naming
# that folder and status 1; a program with no art/ anywhere near writes
# nothing at all.
# $1: the ready-to-run folder holding the program, art/ and sound/.
set -u

game_dir=$(cd "$1" && pwd) || exit 1
scratch=$(mktemp -d /tmp/bourselo_reset_XXXXXX)
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
# Root writes anywhere: the unwritable case runs as nobody, who must reach
# the program and may write where the operator stands.
chmod 755 "$scratch"
as=()
if [ "$(id -u)" = 0 ]; then
  as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
tables="hs_oneday_highs.txt hs_div_highs.txt hs_bigprofit_highs.txt"
failures=0
. "$(dirname "$0")/lib/fail.sh"

# A game folder as installed: the program, and links to the art and sound.
make_game() {
  mkdir -p "$1"
  cp "$game_dir/bourselo" "$1/" || exit 1
  if [ "${2:-}" != no_art ]; then
    ln -s "$game_dir/art" "$1/art"
    ln -s "$game_dir/sound" "$1/sound"
  fi
}

# The defaults, as the program writes them standing in its own folder.
make_game "$scratch/reference"
(cd "$scratch/reference" && ${BOURSELO_EMULATOR:-} ./bourselo --reset-tables) || {
  echo "FAIL the reference tables could not be written"
  exit 1
}

make_game "$scratch/game"
make_game "$scratch/bare" no_art
mkdir -m 777 "$scratch/operator"
cd "$scratch/operator" || exit 1

# Tables a day has been played into, so a reset shows.
played() {
  for t in $tables; do
    printf '%640s' x >"$scratch/game/$t"
  done
}

# run LABEL PROGRAM [WRAPPER...]: --reset-tables from the operator's folder.
run() {
  local label=$1 program=$2
  shift 2
  # An emulator looks for no program on the PATH: it is given what the
  # shell finds there.
  if [ -n "${BOURSELO_EMULATOR:-}" ] && [[ "$program" != */* ]]; then
    program=$(PATH="$scratch/game:$PATH" command -v "$program")
  fi
  PATH="$scratch/game:$PATH" "$@" ${BOURSELO_EMULATOR:-} "$program" --reset-tables \
    >"$scratch/out" 2>"$scratch/err"
  status=$?
  label_now=$label
}

result() {
  case_result "$label_now" "$1" "$scratch/err"
  rm -f "$scratch/operator/"* "$scratch/operator/".[!.]* 2>/dev/null
}

# What the operator's folder holds, when it holds anything.
operator_files() {
  [ -z "$(ls -A "$scratch/operator")" ] || echo "written where the operator stands: $(ls -A "$scratch/operator" | tr '\n' ' ')"
}

# Every table is the default one in the game's folder, and the operator's
# folder is still empty.
reset_problem() {
  [ "$status" = 0 ] || { echo "status $status"; return; }
  [ -s "$scratch/out" ] || [ -s "$scratch/err" ] && { echo "it said something"; return; }
  operator_files
  for t in $tables; do
    cmp -s "$scratch/game/$t" "$scratch/reference/$t" || { echo "$t in the game's folder is not the default"; return; }
  done
}

# One line on stderr, holding the text given.
one_line_problem() {
  [ "$status" = 1 ] || { echo "status $status, not 1"; return; }
  [ -s "$scratch/out" ] && { echo "stdout is not empty"; return; }
  [ "$(grep -c . "$scratch/err")" = 1 ] || { echo "$(grep -c . "$scratch/err") lines on stderr, not one"; return; }
  grep -qF -- "$1" "$scratch/err" || echo "stderr does not say '$1'"
}

for how in absolute relative path; do
  played
  case $how in
    absolute) run "by its absolute path" "$scratch/game/bourselo" ;;
    relative) run "by a relative path" ../game/bourselo ;;
    path) run "by its name on the PATH" bourselo ;;
  esac
  result "$(reset_problem)"
done

# A game folder nobody but its owner may write, the operator's open to all.
played
cp "$scratch/game/hs_oneday_highs.txt" "$scratch/before"
if ! "${as[@]}" test -x "$scratch/game/bourselo" -a -r "$scratch/game/art/." 2>/dev/null; then
  echo "skipped an unwritable game folder: the game can't be reached as ${as[*]:-this user}"
else
  chmod 555 "$scratch/game"
  run "an unwritable game folder" "$scratch/game/bourselo" "${as[@]}"
  chmod 755 "$scratch/game"
  result "$(
    one_line_problem "the default high-score tables could not be written in $scratch/game"
    operator_files
    cmp -s "$scratch/game/hs_oneday_highs.txt" "$scratch/before" || echo "the table changed"
  )"
fi

run "no art beside the program" "$scratch/bare/bourselo"
result "$(
  one_line_problem "art: no art folder in $scratch/operator nor beside the program in $scratch/bare"
  operator_files
  [ "$(ls -A "$scratch/bare")" = bourselo ] || echo "written beside the program: $(ls -A "$scratch/bare" | tr '\n' ' ')"
)"

cases_end
