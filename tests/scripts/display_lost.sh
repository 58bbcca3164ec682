#!/usr/bin/env bash
# The X server goes away under the running game, as when Xvfb is killed or
# the compositor running Xwayland ends: the game must end by itself at once
# with status 1 and one line, so its supervisor starts it again, and the
# session it was recording must be finished with its end line and replay
# to that end. And the game, run with the sound libraries' own probing,
# writes nothing into an empty home folder, with or without a session's
# runtime folder.
# $1: the folder holding the program, $2: the replayer. Exits 77 (skipped)
# without the tools.
set -u

game_dir=$1
replay=$2
. "$(dirname "$0")/lib/screen.sh"
xvfb_require xdotool

home=$(mktemp -d)
trap 'xvfb_cleanup; rm -rf "$home"' EXIT

fail_context() {
  fail_log stderr "$work/err"
}

cd "$game_dir" || fail "no folder $game_dir"
for round in lost home home_with_runtime; do
  xvfb_start 640x480
  runtime=""
  if [ "$round" = home_with_runtime ]; then
    runtime="$work/runtime"
    mkdir -m 700 "$runtime"
  fi
  # The display test is about the one line the loss gives, so the sound
  # stays on SDL's silent driver there; the home rounds probe for real.
  audio=dummy
  set --
  if [ "$round" = lost ]; then
    set -- --record "$work/lost.session"
  else
    audio=""
  fi
  env -u XDG_RUNTIME_DIR -u SDL_AUDIODRIVER -u SDL_VIDEODRIVER HOME="$home" \
    ${runtime:+XDG_RUNTIME_DIR=$runtime} ${audio:+SDL_AUDIODRIVER=$audio} \
    ${BOURSELO_EMULATOR:-} ./bourselo "$@" 2>"$work/err" &
  game_pid=$!
  xvfb_wait_window "$game_pid" Bourselo || fail "$round: no visible window titled Bourselo"
  sleep 1
  if [ "$round" = lost ]; then
    # A write to a server that has just gone raises SIGPIPE; the game must
    # live on to tell the loss as it tells any other.
    kill -PIPE "$game_pid"
    sleep 0.3
    kill -0 "$game_pid" 2>/dev/null || fail "a SIGPIPE ended the game: $(cat "$work/err")"
    kill -KILL "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=""
    # A second is the goal; the allowance is for a machine busy with the
    # rest of the suite.
    game_ended 20 || fail "the game still runs 2 s after its X server went"
    [ "$status" = 1 ] || fail "the lost display ended the game with status $status, not 1"
    [ "$(grep -c . "$work/err")" = 1 ] || fail "$(grep -c . "$work/err") lines on stderr, not one"
    grep -q "display: the connection to the X server $DISPLAY was lost" "$work/err" \
      || fail "the line does not say the display was lost"
    echo "X server killed: status 1 within 2 s, one line"
    ${BOURSELO_EMULATOR:-} "$replay" "$work/lost.session" --game "$game_dir" >"$work/replayed" 2>"$work/err" \
      || fail "the session recorded up to the loss does not replay"
    grep -q . "$work/replayed" || fail "the replay of the lost run printed nothing"
    echo "the session recorded up to the loss replays"
    # Finished, not cut off as a killed run's is: its end line names its last
    # frame, which the replay runs to.
    last=$(tail -n1 "$work/lost.session")
    [[ "$last" =~ ^end\ ([0-9]+)$ ]] || fail "the session has no end line; its last line is '${last:0:60}'"
    grep -q "^end after frame ${BASH_REMATCH[1]}: " "$work/replayed" \
      || fail "the replay did not run to the session's end, frame ${BASH_REMATCH[1]}"
    echo "the session is finished with its end line"
  else
    kill -TERM "$game_pid"
    wait "$game_pid"
    status=$?
    game_pid=""
    [ "$status" = 0 ] || fail "$round: SIGTERM ended the game with status $status"
    [ -z "$(ls -A "$home")" ] || fail "$round: the game wrote into the home folder: $(cd "$home" && find . -mindepth 1 | head -n3)"
    echo "$round: the home folder stays empty"
  fi
  xvfb_stop
done
echo "PASS"
