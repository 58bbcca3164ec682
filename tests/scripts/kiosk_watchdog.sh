#!/usr/bin/env bash
# The game under a service manager's watchdog, with this test in systemd's
# place on its own NOTIFY_SOCKET: READY=1 comes once the first frame is
# shown, WATCHDOG=1 keeps coming from the frame loop, stops while the loop
# is frozen (SIGSTOP) and comes again once it runs (SIGCONT).
# $1: the ready-to-run folder holding the program, art/ and sound/.
set -u
game_dir=$(cd "$1" && pwd)
. "$(dirname "$0")/lib/game_run.sh"
command -v python3 >/dev/null 2>&1 || { echo "skipped: python3 is not installed"; exit 77; }
work=$(mktemp -d)
listener=""
game=""
trap '[ -n "$game" ] && kill -KILL "$game" 2>/dev/null; [ -n "$listener" ] && kill "$listener" 2>/dev/null; rm -rf "$work"' EXIT

python3 "$(dirname "$0")/lib/notify_listen.py" "$work/notify" "$work/log" &
listener=$!
for _ in $(seq 50); do [ -S "$work/notify" ] && break; sleep 0.1; done
[ -S "$work/notify" ] || fail "the listener's socket did not appear"

# Lines of the log holding exactly the message given.
count() { grep -c " $1\$" "$work/log" 2>/dev/null || true; }
# Waits up to $2 seconds for more than $3 lines of message $1.
wait_for() {
  local i
  for i in $(seq $(($2 * 10))); do
    [ "$(count "$1")" -gt "$3" ] && return 0
    sleep 0.1
  done
  return 1
}

cd "$game_dir"
NOTIFY_SOCKET="$work/notify" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  ${BOURSELO_EMULATOR:-} ./bourselo 2>"$work/err" &
game=$!
wait_for READY=1 10 0 || fail "no READY=1 within 10 s"
wait_for WATCHDOG=1 3 0 || fail "no WATCHDOG=1 within 3 s of READY=1"
[ "$(count READY=1)" = 1 ] || fail "READY=1 came $(count READY=1) times"
before=$(count WATCHDOG=1)
wait_for WATCHDOG=1 3 "$before" || fail "WATCHDOG=1 came once and then no more"
echo "READY=1 once, then WATCHDOG=1 from the running loop"

# Frozen: a ping already on its way may still land in the first moments.
kill -STOP "$game"
sleep 0.5
frozen=$(count WATCHDOG=1)
sleep 3
[ "$(count WATCHDOG=1)" = "$frozen" ] || fail "WATCHDOG=1 kept coming while the loop was stopped"
kill -CONT "$game"
wait_for WATCHDOG=1 3 "$frozen" || fail "WATCHDOG=1 did not come again after SIGCONT"
echo "frozen by SIGSTOP: no WATCHDOG=1 for 3 s; after SIGCONT it comes again"

kill -TERM "$game"
wait "$game"
status=$?
game=""
[ "$status" = 0 ] || fail "SIGTERM ended the watched game with status $status"
game_err=$(cat "$work/err")
[ -z "$game_err" ] || fail "the watched game wrote to stderr"
echo "PASS"
