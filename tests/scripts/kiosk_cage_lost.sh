#!/usr/bin/env bash
# The compositor goes away under the running game, as when Cage crashes on
# a kiosk: through Xwayland (the path the unit uses) and as a native
# Wayland client alike, the game must end by itself within 2 s with status
# 1 and one line, so the supervisor starts it again; SIGTERM still ends it
# with 0.
# $1: the folder holding the program. Exits 77 (skipped) where Cage can't run.
set -u
game_dir=$(cd "$1" && pwd)
. "$(dirname "$0")/lib/cage_user.sh"
. "$(dirname "$0")/lib/fail.sh"

skip_without cage Xwayland setpriv

work=$(mktemp -d)
user=""
cage_pid=""
cleanup() {
  [ -n "$cage_pid" ] && kill -KILL "$cage_pid" 2>/dev/null
  cage_user_remove
  rm -rf "$work"
}
trap cleanup EXIT

fail_context() {
  fail_log stderr "$work/out/err"
  fail_log cage "$work/cage.log" 5
}

cage_user_make blost
chmod 755 "$work"
# The game's own folder for this run: a copy of the build's program, art
# and sound that the test's user can reach, and room for the tables.
game_copy_for "$work/game" "$game_dir" $as_user
game_dir=$work/game
mkdir -m 700 "$work/run" "$work/home" "$work/out"
chmod 700 "$work/game"
[ -n "$user" ] && chown -R "$user:" "$work/run" "$work/home" "$work/game" "$work/out"

# run_under_cage DRIVER HOW: starts the game under Cage on SDL's DRIVER
# (empty: SDL's own choice, Xwayland under Cage) and ends it HOW: "cage"
# kills the compositor, "term" sends the game SIGTERM. Leaves the game's
# exit status in $status and its stderr in $work/out/err.
run_under_cage() {
  local driver=$1 how=$2
  local emulator=${BOURSELO_EMULATOR:+"'$BOURSELO_EMULATOR' "}
  rm -f "$work/out/status" "$work/out/err" "$work/out/pid"
  $as_user env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/run" \
    WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    cage -d -- env ${driver:+SDL_VIDEODRIVER=$driver} SDL_AUDIODRIVER=dummy sh -c \
    "cd '$work/game' && { $emulator'$game_dir/bourselo' 2>'$work/out/err' & echo \$! >'$work/out/pid'; wait \$!; echo \$? >'$work/out/status'; }" \
    >"$work/cage.log" 2>&1 &
  cage_pid=$!
  local game=""
  for _ in $(seq 100); do
    game=$(cat "$work/out/pid" 2>/dev/null)
    [ -n "$game" ] && break
    kill -0 "$cage_pid" 2>/dev/null || fail "${driver:-default}: Cage ended before the game started"
    sleep 0.1
  done
  [ -n "$game" ] || fail "${driver:-default}: the game did not start under Cage"
  # Long enough for its window and first frames.
  sleep 2
  [ -e "$work/out/status" ] && fail "${driver:-default}: the game ended by itself under Cage"
  if [ "$how" = cage ]; then
    kill -KILL "$cage_pid"
  else
    kill -TERM "$game"
  fi
  wait "$cage_pid" 2>/dev/null
  cage_pid=""
  # A second is the goal; the allowance is for a busy machine.
  local start
  start=$(date +%s%N)
  while [ ! -s "$work/out/status" ] && [ $(($(date +%s%N) - start)) -lt 2000000000 ]; do
    sleep 0.05
  done
  [ -s "$work/out/status" ] || fail "${driver:-default}: the game still runs 2 s after ${how}"
  status=$(cat "$work/out/status")
}

for driver in "" wayland; do
  name=${driver:-Xwayland}
  run_under_cage "$driver" cage
  [ "$status" = 1 ] || fail "$name: Cage gone, the game ended with status $status, not 1"
  [ "$(grep -c . "$work/out/err")" = 1 ] || fail "$name: $(grep -c . "$work/out/err") lines on stderr, not one"
  grep -q "display: the connection to .* was lost" "$work/out/err" \
    || fail "$name: the line does not say the display was lost"
  run_under_cage "$driver" term
  [ "$status" = 0 ] || fail "$name: SIGTERM ended the game with status $status, not 0"
  echo "$name: Cage killed ends the game with status 1 and one line; SIGTERM with 0"
done
echo "PASS"
