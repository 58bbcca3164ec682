#!/usr/bin/env bash
# The game with its window hidden (unmapped, where a minimise without a
# window manager leaves it) runs no frames, yet must go on telling its
# service manager it is alive: the kiosk's unit kills a game silent for
# 10 s. This test plays systemd on its own NOTIFY_SOCKET, on a private Xvfb.
# $1: the ready-to-run folder holding the program, art/ and sound/.
# Exits 77 (skipped) without Xvfb, xdotool, xwininfo or python3.
set -u
game_dir=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/screen.sh"
xvfb_require xdotool xwininfo python3
listener=""
trap '[ -n "$listener" ] && kill "$listener" 2>/dev/null; xvfb_cleanup' EXIT
xvfb_start

python3 "$here/lib/notify_listen.py" "$work/notify" "$work/pings" &
listener=$!
within 5 test -S "$work/notify" || fail "the listener's socket did not appear"
pings() { grep -c " WATCHDOG=1\$" "$work/pings" 2>/dev/null || true; }
pinged_since() { [ "$(pings)" -gt "$1" ]; }
ready() { grep -q " READY=1\$" "$work/pings" 2>/dev/null; }

cd "$game_dir" || fail "no folder $game_dir"
NOTIFY_SOCKET="$work/notify" SDL_AUDIODRIVER=dummy ${BOURSELO_EMULATOR:-} ./bourselo \
  >"$work/game.log" 2>&1 &
game_pid=$!
xvfb_wait_window "$game_pid" Bourselo || fail "no visible window titled Bourselo"
within 10 ready || fail "no READY=1 within 10 s of the window"

xdotool windowunmap --sync "$wid"
xwininfo -id "$wid" | grep -q 'Map State: IsUnMapped' || fail "the window is still mapped"
# A ping every half second: 8 in the 4 s. A loaded machine may delay some,
# a loop that only waits for messages sends none at all.
sleep 0.5
before=$(pings)
sleep 4
hidden=$(($(pings) - before))
[ "$hidden" -ge 3 ] || fail "$hidden WATCHDOG=1 in 4 s with the window hidden"
echo "window hidden: $hidden WATCHDOG=1 in 4 s"

xdotool windowmap --sync "$wid"
before=$(pings)
within 3 pinged_since "$before" || fail "no WATCHDOG=1 once the window was shown again"
kill -TERM "$game_pid"
wait "$game_pid"
status=$?
game_pid=""
[ "$status" = 0 ] || fail "SIGTERM ended the game with status $status"
[ -s "$work/game.log" ] && fail "the game wrote to its log"
echo PASS
