# Sourced by the tests that run the installed kiosk unit's own command line
# under Cage's headless output, playing systemd's part: the unit's processes
# in a session of their own (standing in for its control group), its stop
# and its kills in systemd's order. Needs $work, $as_user (cage_user.sh)
# and fail().

# unit_install BUILD: installs into $work/prefix. Sets $unit (the unit
# file), $command (its ExecStart as words), $program (the installed game)
# and $stop_timeout (its TimeoutStopSec, seconds).
unit_install() {
  cmake --install "$1" --prefix "$work/prefix" >"$work/install.log" 2>&1 \
    || { cat "$work/install.log"; fail "cmake --install failed"; }
  unit="$work/prefix/share/bourselo/systemd/bourselo-kiosk.service"
  program="$work/prefix/libexec/bourselo/bourselo"
  read -r -a command < <(sed -n 's/^ExecStart=//p' "$unit")
  [ "${#command[@]}" -gt 0 ] || fail "no ExecStart in $unit"
  stop_timeout=$(sed -n 's/^TimeoutStopSec=\([0-9]*\)$/\1/p' "$unit")
  [ -n "$stop_timeout" ] || fail "no TimeoutStopSec in seconds in $unit"
}

# unit_start OUTPUTS LOG ENV...: starts the unit's command as the test's
# user with the environment given and Cage's headless output of OUTPUTS
# screens, its output in LOG. Sets $main_pid, the unit's main process.
unit_start() {
  local outputs=$1 log=$2
  shift 2
  $as_user "$@" WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_HEADLESS_OUTPUTS="$outputs" setsid "${command[@]}" >"$log" 2>&1 &
  main_pid=$!
}

# The unit's processes that still run (zombies left for the reaper aside),
# as "pid name" lines.
unit_left() {
  ps -e -o sid=,stat=,pid=,comm= | awk -v s="$main_pid" '$1 == s && $2 !~ /^Z/ { print $3, $4 }'
}

# The game's pid among them, empty while it has not started.
unit_game() {
  local pid name
  while read -r pid name; do
    [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$program" ] && echo "$pid" && return 0
  done < <(unit_left)
}

# unit_wait_game: waits up to 10 s for the game under Cage, sets $game_pid.
unit_wait_game() {
  game_pid=""
  for _ in $(seq 100); do
    game_pid=$(unit_game)
    [ -n "$game_pid" ] && return 0
    kill -0 "$main_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# unit_end SIGNAL WAIT: the stop as systemd sends it with KillMode=mixed:
# SIGNAL (empty: none, the unit ends by itself) and SIGCONT to the main
# process alone, then up to WAIT seconds for it to end, then SIGKILL to
# everything of the unit that still runs. Sets $main_status, $killed (1
# when the SIGKILL was needed) and $left (what still ran when the main
# process ended, which systemd would kill).
unit_end() {
  local signal=$1 wait=$2
  if [ -n "$signal" ]; then
    kill -s "$signal" "$main_pid"
    kill -CONT "$main_pid"
  fi
  killed=0
  local waited=0
  while kill -0 "$main_pid" 2>/dev/null && [ "$waited" -lt $((wait * 10)) ]; do
    sleep 0.1
    waited=$((waited + 1))
  done
  if kill -0 "$main_pid" 2>/dev/null; then
    killed=1
    unit_kill_all
  fi
  # The shell's own word on a main process killed by a signal is noise.
  wait "$main_pid" 2>/dev/null
  main_status=$?
  left=$(unit_left)
  unit_kill_all
  main_pid=""
}

unit_kill_all() {
  local pid name
  [ -n "${main_pid:-}" ] || return 0
  while read -r pid name; do
    kill -KILL "$pid" 2>/dev/null
  done < <(unit_left)
}
