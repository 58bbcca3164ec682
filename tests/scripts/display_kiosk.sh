#!/usr/bin/env bash
# The program with --kiosk on a virtual X screen: Escape, Q and F11 (on the
# attract loop and on name entry) and a close request from the window's
# close button leave it running; SIGTERM, and SIGINT in a second run, end
# it with status 0. Without --kiosk the same close request ends it, which
# shows the request reaches the program.
# $1: the folder holding the program, $2: the close_request helper. Exits
# 77 (skipped) without the tools.
set -u

game_dir=$(cd "$1" && pwd)
close_request=$(readlink -f "$2")
. "$(dirname "$0")/lib/screen.sh"
xvfb_require xdotool
[ -x "$close_request" ] || { echo "skipped: no $close_request"; exit 77; }

trap xvfb_cleanup EXIT

xvfb_start

start() {
  cd "$game_dir" || fail "no folder $game_dir"
  $launch ${BOURSELO_EMULATOR:-} ./bourselo "$@" >"$work/game.log" 2>&1 &
  game_pid=$!
  xvfb_wait_window "$game_pid" Bourselo || fail "no visible window titled Bourselo within 30 s"
  # The first frames come after the window shows.
  sleep 1
}

alive_after() {
  sleep 1
  kill -0 "$game_pid" 2>/dev/null || { wait "$game_pid"; fail "$1 ended the kiosk (status $?)"; }
}

kiosk_run() {
  local signal=$1
  start --kiosk
  xdotool key Escape key q key F11
  alive_after "Escape, Q and F11 on the attract loop"
  # The keys above started a game: name entry reads them too.
  xdotool key Escape key q key F11
  alive_after "Escape, Q and F11 on name entry"
  ${BOURSELO_EMULATOR:-} "$close_request" "$wid" || fail "the close request could not be sent"
  alive_after "the window's close request"
  kill "-$signal" "$game_pid"
  game_ended 100 || fail "the kiosk did not end within 10 s of SIG$signal"
  [ "$status" = 0 ] || fail "exit status $status after SIG$signal"
  echo "kiosk: keys and close ignored, SIG$signal ended it with status 0"
}

each_stop_signal kiosk_run

start
${BOURSELO_EMULATOR:-} "$close_request" "$wid" || fail "the close request could not be sent"
game_ended 100 || fail "without --kiosk the close request did not end the game"
[ "$status" = 0 ] || fail "closed without --kiosk: status $status"
echo "without --kiosk: the close request ended it with status 0"
echo "PASS"
