# Sourced by the tests that run the installed kiosk unit's own command line
# under Cage's headless output, playing systemd's part: the unit's processes
# in a session of their own (standing in for its control group), its stop
# and its kills in systemd's order, its UMask= and StateDirectoryMode=, and
# as much of its sandbox as bubblewrap can give (as root): the system
# read-only, a private /tmp, only the state and runtime folders written, no
# new privileges, and the unit's system call filter where libseccomp's
# Python module is there to write it. Needs $work, $user and $as_user
# (cage_user.sh) and fail().

# unit_install BUILD: installs into $work/prefix. Sets $unit (the unit
# file), $command (its ExecStart as words), $program (the installed game)
# and $stop_timeout (its TimeoutStopSec, seconds), $unit_umask and
# $unit_state_mode (systemd's defaults where it names none).
unit_install() {
  cmake --install "$1" --prefix "$work/prefix" >"$work/install.log" 2>&1 \
    || { cat "$work/install.log"; fail "cmake --install failed"; }
  unit="$work/prefix/share/bourselo/systemd/bourselo-kiosk.service"
  program="$work/prefix/libexec/bourselo/bourselo"
  read -r -a command < <(sed -n 's/^ExecStart=//p' "$unit")
  [ "${#command[@]}" -gt 0 ] || fail "no ExecStart in $unit"
  stop_timeout=$(sed -n 's/^TimeoutStopSec=\([0-9]*\)$/\1/p' "$unit")
  [ -n "$stop_timeout" ] || fail "no TimeoutStopSec in seconds in $unit"
  unit_umask=$(sed -n 's/^UMask=//p' "$unit")
  unit_umask=${unit_umask:-0022}
  unit_state_mode=$(sed -n 's/^StateDirectoryMode=//p' "$unit")
  unit_state_mode=${unit_state_mode:-0755}
}

# unit_folders STATE RUN HOME: the unit's state folder (STATE/bourselo, as
# systemd makes it), the session's runtime folder and the home folder, all
# the test user's.
unit_folders() {
  mkdir -p "$1"
  mkdir -m "$unit_state_mode" "$1/bourselo"
  mkdir -m 700 "$2" "$3"
  [ -n "$user" ] && chown "$user:" "$1" "$1/bourselo" "$2" "$3"
  unit_writable=("$1" "$2")
}

# unit_sandbox [FOLDER...]: sets $sandbox, the sandbox's words, with the
# folders given writable too, or none where bubblewrap can't be run as
# root; $sandbox_said says which.
unit_sandbox() {
  sandbox=()
  sandbox_said="without a sandbox: not root"
  [ "$(id -u)" = 0 ] || return 0
  sandbox_said="without a sandbox: bwrap is not installed"
  command -v bwrap >/dev/null 2>&1 || return 0
  # The test's own folder is in /tmp: made again in the private one, open
  # to the test's user as it is outside.
  sandbox=(bwrap --ro-bind / / --dev-bind /dev /dev --proc /proc --perms 1777 --tmpfs /tmp
    --perms "$(stat -c %a "$work")" --dir "$work")
  local dir
  for dir in "${unit_writable[@]}" "$@"; do
    sandbox+=(--bind "$dir" "$dir")
  done
  # The install and the home folder, which the sandbox's /tmp hides.
  sandbox+=(--ro-bind "$work/prefix" "$work/prefix" --ro-bind "$work/home" "$work/home")
  sandbox_said="in a sandbox"
  # The unit's system call filter, where libseccomp's Python module can
  # write it; unit_start hands it to bubblewrap on fd 9.
  local groups
  groups=$(sed -n 's/^SystemCallFilter=//p' "$unit" | tr '\n' ' ')
  sandbox_filter=""
  if [ -n "$groups" ] && [ "${groups#\~}" = "$groups" ] && command -v systemd-analyze >/dev/null 2>&1 \
    && /usr/bin/python3 -c "import seccomp" 2>/dev/null; then
    # shellcheck disable=SC2086
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/syscall_filter.py" "$work/filter.bpf" $groups \
      || fail "the unit's system call filter could not be written"
    sandbox_filter="$work/filter.bpf"
    sandbox+=(--seccomp 9)
    sandbox_said="in a sandbox with the unit's system call filter ($groups)"
  fi
  sandbox+=(--)
  bwrap --ro-bind / / --tmpfs /tmp -- true 2>"$work/bwrap.log" || {
    sandbox=()
    sandbox_said="without a sandbox: bwrap can't run here ($(head -n1 "$work/bwrap.log"))"
  }
}

# unit_start OUTPUTS LOG ENV...: starts the unit's command as the test's
# user in the sandbox (unit_sandbox, when set) with the unit's umask, the
# environment given and Cage's headless output of OUTPUTS screens, its
# output in LOG. Sets $main_pid, the unit's main process, and $unit_sid,
# its session.
unit_start() {
  local outputs=$1 log=$2
  shift 2
  (umask "$unit_umask" && exec setsid "${sandbox[@]}" $as_user "$@" WLR_BACKENDS=headless \
    WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 WLR_HEADLESS_OUTPUTS="$outputs" \
    "${command[@]}") >"$log" 2>&1 9<"${sandbox_filter:-/dev/null}" &
  unit_sid=$!
  main_pid=$unit_sid
  [ "${#sandbox[@]}" -gt 0 ] || return 0
  # bubblewrap's child is the unit's main process.
  main_pid=""
  local until=$((SECONDS + 10))
  while ((SECONDS <= until)); do
    main_pid=$(pgrep -P "$unit_sid" | head -n1)
    [ -n "$main_pid" ] && return 0
    sleep 0.05
  done
  fail "bubblewrap started nothing"
}

# The unit's processes that still run (zombies left for the reaper aside),
# as "pid name" lines.
unit_left() {
  ps -e -o sid=,stat=,pid=,comm= | awk -v s="$unit_sid" '$1 == s && $2 !~ /^Z/ { print $3, $4 }'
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

# Whether the process still runs: a zombie left for its parent ended.
unit_runs() {
  local stat
  stat=$(ps -o stat= -p "$1" 2>/dev/null) && [ "${stat#Z}" = "$stat" ]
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
  while unit_runs "$main_pid" && [ "$waited" -lt $((wait * 10)) ]; do
    sleep 0.1
    waited=$((waited + 1))
  done
  if unit_runs "$main_pid"; then
    killed=1
    unit_kill_all
  fi
  # bubblewrap ends with its child's status. The shell's own word on a
  # process killed by a signal is noise.
  wait "$unit_sid" 2>/dev/null
  main_status=$?
  left=$(unit_left)
  unit_kill_all
  unit_sid=""
}

unit_kill_all() {
  local pid name
  [ -n "${unit_sid:-}" ] || return 0
  while read -r pid name; do
    kill -KILL "$pid" 2>/dev/null
  done < <(unit_left)
}
