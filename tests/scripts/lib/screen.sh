# Sourced by the display tests: skips (77) without the tools named, starts a
# private Xvfb (1280 x 720, or the WIDTHxHEIGHT given to xvfb_start) through
# tools/xvfb.sh and exports DISPLAY; the caller's cleanup must call
# xvfb_stop. Sets $work to a scratch folder.
xvfb_require() {
  skip_without Xvfb "$@"
}

. "$(dirname "${BASH_SOURCE[0]}")/fail.sh"
. "$(dirname "${BASH_SOURCE[0]}")/../../../tools/xvfb.sh"
# A failure shows the game's log ($work/game.log); a test that keeps its
# log elsewhere defines its own fail_context after sourcing this.
fail_context() {
  fail_log game "$work/game.log"
}

xvfb_start() {
  work=$(mktemp -d)
  xvfb_server_start "${1:-1280x720}" "$work" 2>"$work/xvfb.err" || fail "$(cat "$work/xvfb.err")"
}

xvfb_stop() {
  xvfb_server_stop
  [ -n "${work:-}" ] && rm -rf "$work"
}

# Waits up to 30 s for the visible window titled $2 of the program $1 and
# sets $wid; 1 when the program ended first or no window showed. A machine
# busy with the rest of the suite may take seconds to start it and map it.
xvfb_wait_window() {
  wid=""
  local until=$((SECONDS + 30))
  while ((SECONDS <= until)); do
    wid=$(xdotool search --onlyvisible --name "^$2\$" 2>/dev/null | head -n1)
    [ -n "$wid" ] && return 0
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# The program a test runs, $game_pid: xvfb_cleanup (for the EXIT trap) kills
# it if it still runs and stops the server.
game_pid=""
xvfb_cleanup() {
  [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null
  xvfb_stop
}

. "$(dirname "${BASH_SOURCE[0]}")/wait_end.sh"
# game_ended TENTHS: waits up to TENTHS tenths of a second for $game_pid to
# end, leaving its exit status in $status; 1 when it still runs.
game_ended() {
  status=""
  ends_within "$1" "$game_pid" || return 1
  wait "$game_pid"
  status=$?
  game_pid=""
}

# Presses Escape and waits up to 5 s for $game_pid to end, leaving its exit
# status in $status; 1 when it still runs.
xvfb_escape() {
  xdotool key Escape
  game_ended 50
}

# each_stop_signal FUNCTION: FUNCTION TERM, then FUNCTION INT where env can
# give the program SIGINT back: a background job of a script starts with
# SIGINT ignored, and the program is meant to be run as a foreground one
# would be. FUNCTION starts the program through $launch.
launch=""
each_stop_signal() {
  launch=""
  "$1" TERM
  if env --default-signal=INT true 2>/dev/null; then
    launch="env --default-signal=INT"
    "$1" INT
    launch=""
  fi
}

# ---- the picture on the screen ---------------------------------------------
# For tests that compare screenshots with the art. The caller defines
# shot() (the screen into $work/shot.ppm), $check (picture_check), $game_pid
# and fail_context where the one above doesn't fit; the art is read from $art_dir
# ($work/game/art unless set).
# $xdotool runs xdotool (another user's, for instance).

# screen_place W H: where the 640 x 480 picture sits on a screen of W x H,
# the largest scale that fits, centred (as picture_check assumes): sets
# $scale, $off_x and $off_y.
screen_place() {
  read -r scale off_x off_y < <(awk -v w="$1" -v h="$2" 'BEGIN {
    s = w / 640; if (h / 480 < s) s = h / 480
    printf "%s %d %d\n", s, (w - int(640 * s)) / 2, (h - int(480 * s)) / 2 }')
}

# shows ART X Y KEY [picture_check options]: the current screen shows the
# bitmap ART (name without .bmp) drawn at (X, Y) with colour key KEY.
shows() {
  local art=$1
  shift
  mkdir -p "$work/art"
  [ -s "$work/art/$art.ppm" ] \
    || convert "${art_dir:-$work/game/art}/$art.bmp" -depth 8 "$work/art/$art.ppm" \
    || fail "art/$art.bmp can't be read"
  shot
  ${BOURSELO_EMULATOR:-} "$check" "$work/shot.ppm" "$work/art/$art.ppm" "$@" >"$work/match" 2>&1
}

# wait_shows SECONDS ART X Y KEY [options]: polls until the screen shows it.
wait_shows() {
  local seconds=$1
  shift
  local until=$((SECONDS + seconds))
  while ((SECONDS <= until)); do
    shows "$@" && return 0
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended while waiting for $1"
    sleep 0.1
  done
  fail "the screen never showed $1 at ($2, $3) within $seconds s (best match $(cat "$work/match")%)"
}

# within SECONDS COMMAND...: polls until the command succeeds; 1 if never.
within() {
  local until=$((SECONDS + $1))
  shift
  while ((SECONDS <= until)); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}

# Touches the picture's pixel (X, Y) and keeps the finger there a moment: a
# button acts on the frame after its press, where the pointer then is.
touch() {
  local sx sy
  sx=$(awk -v s="$scale" -v o="$off_x" -v x="$1" 'BEGIN { print int(o + (x + 0.5) * s) }')
  sy=$(awk -v s="$scale" -v o="$off_y" -v y="$2" 'BEGIN { print int(o + (y + 0.5) * s) }')
  ${xdotool:-xdotool} mousemove "$sx" "$sy" click 1
  # A loaded machine can hold a frame for 100 ms or more.
  sleep 0.25
}

# A key tapped, down and up at once, with the pause the name entry's key
# repeat needs before the next one. The program sees a tap between two
# frames once; a key held instead can outlast the 150 ms repeat on a loaded
# machine and type twice.
press() {
  ${xdotool:-xdotool} key "$1"
  sleep 0.2
}
