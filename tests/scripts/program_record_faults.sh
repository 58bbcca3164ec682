#!/usr/bin/env bash
# --record into what can't hold a recording: a FIFO nobody reads once held
# the start for good, and /dev/full lost the recording without a word and
# ended with status 0. The FIFO is refused at once (status 1); a recording
# that fails on the way is said at the end and the run ends with status 1.
# Either way one line on stderr names the file.
# $1: the ready-to-run folder holding the program, art/ and sound/.
set -u

game_dir=$(cd "$1" && pwd) || exit 1
scratch=$(mktemp -d /tmp/bourselo_record_faults_XXXXXX)
trap 'rm -rf "$scratch"' EXIT
cp -r "$game_dir/bourselo" "$game_dir/art" "$game_dir/sound" "$scratch/" || exit 1
mkfifo "$scratch/unread.session" || exit 1
failures=0
. "$(dirname "$0")/lib/fail.sh"
. "$(dirname "$0")/lib/wait_end.sh"

# name, target, how it ends (by_itself or on_sigterm), what the line says
while read -r name target ends said; do
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ${BOURSELO_EMULATOR:-} "$scratch/bourselo" --record "$target" \
    >/dev/null 2>"$scratch/err" &
  pid=$!
  ends_within 30 "$pid"
  problem=""
  if [ "$ends" = on_sigterm ]; then
    kill -0 "$pid" 2>/dev/null || problem="ended by itself"
    kill -TERM "$pid" 2>/dev/null
  fi
  if ! ends_within 50 "$pid"; then
    kill -KILL "$pid"
    problem="still running 8 s after it started"
  fi
  wait "$pid"
  status=$?
  lines=$(grep -c . "$scratch/err")
  if [ -z "$problem" ] && [ "$status" != 1 ]; then
    problem="status $status, not 1"
  elif [ -z "$problem" ] && { [ "$lines" != 1 ] || ! grep -q -- "$target: .*$said" "$scratch/err"; }; then
    problem="stderr is not one line naming $target and saying '$said'"
  fi
  case_result "$name" "$problem" "$scratch/err"
done <<CASES
fifo_nobody_reads $scratch/unread.session by_itself can't be written
full_disk /dev/full on_sigterm could not be written
CASES
cases_end
