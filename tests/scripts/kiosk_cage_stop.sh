#!/usr/bin/env bash
# How the kiosk ends, as the installed unit runs it under Cage's headless
# output and systemd ends it (KillMode=mixed: the signal and SIGCONT to the
# main process alone, SIGKILL to all that still runs at the stop timeout):
# - systemctl stop ends it cleanly: the main process ends with status 0
#   before the timeout, Cage has left by itself (no abort), nothing is left
#   for the SIGKILL;
# - however the game ended (a crash, a lost display, Cage killed, the
#   watchdog's SIGABRT), the main process ends with a status that says so,
#   and its line is in the journal;
# through all of it the game's READY=1 reaches the unit's NOTIFY_SOCKET,
# and the tables it wrote are its user's only. Run in the unit's sandbox as
# far as bubblewrap gives it (unit_run.sh).
# $1: the build folder. Exits 77 (skipped) where Cage can't run.
set -u
build=$(cd "$1" && pwd)
. "$(dirname "$0")/lib/cage_user.sh"
. "$(dirname "$0")/lib/fail.sh"
. "$(dirname "$0")/lib/unit_run.sh"

skip_without cage Xwayland setpriv setsid python3

work=$(mktemp -d)
user=""
main_pid=""
listener=""
cleanup() {
  unit_kill_all
  [ -n "$listener" ] && kill "$listener" 2>/dev/null
  cage_user_remove
  rm -rf "$work"
}
trap cleanup EXIT

fail_context() {
  fail_log journal "$work/journal" 12
}

cage_user_make bstop
unit_install "$build"
chmod 755 "$work"
unit_folders "$work/state" "$work/run" "$work/home"
mkdir -m 700 "$work/notify"
touch "$work/notify/log"
[ -n "$user" ] && chown "$user:" "$work/notify" "$work/notify/log"
unit_sandbox "$work/notify"
echo "the unit's command line runs $sandbox_said"
# The listener runs as the test's user, who may not enter the checkout.
cp "$(dirname "$0")/lib/notify_listen.py" "$work/notify/"
$as_user env PATH=/usr/bin:/bin python3 "$work/notify/notify_listen.py" "$work/notify/socket" "$work/notify/log" &
listener=$!
for _ in $(seq 50); do [ -S "$work/notify/socket" ] && break; sleep 0.1; done
[ -S "$work/notify/socket" ] || fail "the listener's socket did not appear"
# A crash and the watchdog's abort would each leave a core dump here.
ulimit -c 0

# How each case ends the kiosk; run with the game up (READY=1 seen), but
# for "starting", run as soon as the game's process is there.
stop() { :; }
starting() { :; }
frozen() { kill -STOP "$game_pid"; }
crash() { kill -SEGV "$game_pid"; }
xwayland() { pkill -KILL -s "$unit_sid" -x Xwayland; }
cage_killed() { pkill -KILL -s "$unit_sid" -x cage; }

# case | what happens first | the signal systemd sends | main status | a line the journal must hold
cases=(
  "stop|stop|TERM|0|"
  "stop while the game starts|starting|TERM|0|"
  "stop of a game frozen by SIGSTOP|frozen|TERM|0|"
  "watchdog on a frozen game|frozen|ABRT|134|bourselo-kiosk: the game was killed by signal ABRT"
  "a crash|crash||139|bourselo-kiosk: the game was killed by signal SEGV"
  "Xwayland lost|xwayland||1|bourselo: display: the connection to the X server"
  "Cage killed|cage_killed||1|bourselo-kiosk: Cage was killed by signal KILL"
)
env=(env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
  XDG_DATA_HOME="$work/state" NOTIFY_SOCKET="$work/notify/socket" SDL_AUDIODRIVER=dummy)
fail_go_on=1
failures=0
for row in "${cases[@]}"; do
  IFS='|' read -r name action signal want_status want_line <<<"$row"
  fail_prefix="FAIL ($name):"
  failed_before=$failures
  ready_before=$(grep -c ' READY=1$' "$work/notify/log" 2>/dev/null)
  unit_start 1 "$work/journal" "${env[@]}"
  if ! unit_wait_game; then
    unit_end TERM "$stop_timeout"
    grep -qiE "backend|renderer|session|seat" "$work/journal" \
      && skip "Cage can't start here: $(grep -m1 -iE 'backend|renderer|session|seat' "$work/journal")"
    fail "the game did not start under Cage"
    continue
  fi
  ready=0
  [ "$action" = starting ] && ready=1
  for _ in $(seq 100); do
    [ "$ready" = 1 ] && break
    [ "$(grep -c ' READY=1$' "$work/notify/log" 2>/dev/null)" -gt "$ready_before" ] && ready=1 && break
    sleep 0.1
  done
  [ "$ready" = 1 ] || fail "no READY=1 from the game within 10 s"
  "$action"
  # A stop waits as long as systemd would; a game that ends by itself is
  # given the 5 s the launcher allows it, and some more.
  if [ -n "$signal" ]; then
    unit_end "$signal" "$stop_timeout"
  else
    unit_end "" 8
  fi
  [ "$killed" = 0 ] || fail "the unit still ran $stop_timeout s after SIG${signal:-nothing}: SIGKILL ended it"
  [ -z "$left" ] || fail "still running when the main process ended: $(echo $left)"
  [ "$main_status" = "$want_status" ] || fail "the main process ended with status $main_status, not $want_status"
  grep -q "Assertion" "$work/journal" && fail "Cage aborted: $(grep -m1 Assertion "$work/journal")"
  if [ -n "$want_line" ]; then
    grep -qF -- "$want_line" "$work/journal" || fail "the journal does not say '$want_line'"
  else
    grep -q "^bourselo" "$work/journal" && fail "a clean stop wrote $(grep -m1 '^bourselo' "$work/journal")"
  fi
  [ "$failures" = "$failed_before" ] && echo "$name: status $main_status${want_line:+, '$want_line'}"
done

# The children's names in the tables are for the kiosk's user alone.
fail_prefix="FAIL:"
folder=""
mode=""
for table in hs_oneday_highs.txt hs_div_highs.txt hs_bigprofit_highs.txt; do
  [ -s "$work/state/bourselo/$table" ] || { fail "no table $table in the state folder"; continue; }
  folder=$(stat -c %a "$work/state/bourselo")
  mode=$(stat -c %a "$work/state/bourselo/$table")
  if [ $((8#$folder & 8#005)) = 5 ] && [ $((8#$mode & 8#004)) = 4 ]; then
    fail "every user can read $table: the folder is $folder, the file $mode"
  fi
done
[ "$failures" = 0 ] && echo "the tables are the kiosk user's only: folder $folder, files $mode"
[ "$failures" = 0 ] || exit 1
echo "PASS"
