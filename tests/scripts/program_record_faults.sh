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

# name, target, how it ends (by_itself or on_sigterm), what the line says
while read -r name target ends said; do
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ${BOURSELO_EMULATOR:-} "$scratch/bourselo" --record "$target" \
    >/dev/null 2>"$scratch/err" &
  pid=$!
  for _ in $(seq 30); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  problem=""
  if [ "$ends" = on_sigterm ]; then
    kill -0 "$pid" 2>/dev/null || problem="ended by itself"
    kill -TERM "$pid" 2>/dev/null
  fi
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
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
  if [ -n "$problem" ]; then
    echo "FAIL $name: $problem"
    sed 's/^/  stderr: /' "$scratch/err"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
done <<CASES
fifo_nobody_reads $scratch/unread.session by_itself can't be written
full_disk /dev/full on_sigterm could not be written
CASES
[ "$failures" = 0 ] && echo PASS || exit 1
