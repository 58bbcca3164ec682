#!/usr/bin/env bash
# Starts the game on a virtual X screen of 1280 x 720, checks that its one
# window covers the whole screen with the picture in the middle and black
# bars beside it and carries its icon, touches it, and ends it the way a
# kiosk's supervisor does (SIGTERM, then SIGINT in a second run), expecting
# status 0 each time.
# $1: the folder holding the program. Exits 77 (skipped) without the tools.
set -u

game_dir=$1
. "$(dirname "$0")/lib/screen.sh"
xvfb_require xdotool xwininfo

trap xvfb_cleanup EXIT

xvfb_start

run_once() {
  local signal=$1
  cd "$game_dir" || fail "no folder $game_dir"
  $launch ${BOURSELO_EMULATOR:-} ./bourselo >"$work/game.log" 2>&1 &
  game_pid=$!
  # A machine busy with the rest of the suite may take seconds to map it.
  xvfb_wait_window "$game_pid" Bourselo || fail "no visible window titled Bourselo"
  local info
  info=$(xwininfo -id "$wid")
  local x y w h
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  w=$(sed -n 's/.*Width: *//p' <<<"$info")
  h=$(sed -n 's/.*Height: *//p' <<<"$info")
  [ "$x,$y,$w,$h" = "0,0,1280,720" ] || fail "window at $x,$y size ${w}x$h, not the whole 1280x720 screen"

  if command -v xprop >/dev/null 2>&1; then
    xprop -id "$wid" _NET_WM_ICON | grep -q 'Icon (32 x 32)' \
      || fail "the window has no 32 x 32 icon"
  fi

  xdotool mousemove 640 360 click 1 mousemove 10 10 click 3
  sleep 0.5
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended after a touch"

  # The picture, where a screen grabber is at hand: black bars of 160
  # columns left and right, the screen's own picture in the middle.
  if command -v import >/dev/null 2>&1 && command -v convert >/dev/null 2>&1; then
    # A frame between two screens may be all black for a moment, so the
    # picture gets a few tries to come back.
    local left middle right
    for _ in $(seq 20); do
      import -window root "$work/shot.png" 2>/dev/null
      left=$(convert "$work/shot.png" -format '%[hex:p{80,360}]' info: 2>/dev/null)
      middle=$(convert "$work/shot.png" -format '%[hex:p{640,360}]' info: 2>/dev/null)
      right=$(convert "$work/shot.png" -format '%[hex:p{1200,360}]' info: 2>/dev/null)
      [ "${middle:0:6}" != "000000" ] && break
      sleep 0.2
    done
    [ "${left:0:6}" = "000000" ] && [ "${right:0:6}" = "000000" ] \
      || fail "the bars beside the picture are not black ($left, $right)"
    [ "${middle:0:6}" != "000000" ] || fail "the picture is black"
  fi

  kill "-$signal" "$game_pid"
  game_ended 100 || fail "the game did not end within 10 s of SIG$signal"
  [ "$status" = 0 ] || fail "exit status $status after SIG$signal"
  echo "SIG$signal: window covered the screen, status 0"
}

each_stop_signal run_once
echo "PASS"
