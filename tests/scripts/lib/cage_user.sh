# Sourced by the tests that run Cage, which refuses to run as root: as root
# a test makes a user of its own, named after the run so that two runs never
# share one, and removes it with all its processes when it ends.

# cage_user_make PREFIX: needs $work and skip(). Sets $user (empty when not
# root) and $as_user, the words that run a command as that user (empty too).
cage_user_make() {
  user=""
  as_user=""
  [ "$(id -u)" = 0 ] || return 0
  command -v useradd >/dev/null 2>&1 || skip "running as root without useradd"
  user="$1$$r$RANDOM"
  # useradd waits for nobody: another run holding /etc/passwd means a retry,
  # for as long as suites side by side may take making and removing theirs.
  local until=$((SECONDS + 20))
  while ((SECONDS <= until)); do
    useradd -M -d "$work/home" -s /usr/sbin/nologin "$user" 2>"$work/useradd" && break
    grep -q "lock" "$work/useradd" || { user=""; skip "no user for Cage: $(head -n1 "$work/useradd")"; }
    sleep 0.2
  done
  id "$user" >/dev/null 2>&1 || { user=""; skip "no user for Cage: $(head -n1 "$work/useradd")"; }
  as_user="setpriv --reuid=$user --regid=$user --init-groups"
}

# cage_user_remove: for the EXIT trap, after Cage was killed.
cage_user_remove() {
  [ -n "${user:-}" ] || return 0
  # Xwayland may outlive Cage a moment; the user goes with its last
  # process (all of them this run's own, the user being this run's).
  local p
  for _ in $(seq 50); do
    pgrep -u "$user" >/dev/null || break
    sleep 0.1
  done
  for p in $(pgrep -u "$user"); do
    kill -KILL "$p" 2>/dev/null
  done
  for _ in $(seq 20); do
    userdel "$user" 2>/dev/null && break
    sleep 0.2
  done
  id "$user" >/dev/null 2>&1 && echo "the test's user $user could not be removed"
}

# game_copy_for DEST FROM [WORDS...]: copies the program, art/ and sound/ of
# the ready-to-run folder FROM into DEST, a new folder that the user WORDS
# run a command as (setpriv ...; none: this one) can enter and read: a
# checkout in a home or mktemp folder of mode 0700 is closed to any other
# user. Needs skip(); skips in one line when the copy can't be made or
# reached.
game_copy_for() {
  local dest=$1 from=$2
  shift 2
  mkdir -p "$dest" && cp -r "$from/bourselo" "$from/art" "$from/sound" "$dest/" 2>/dev/null \
    && chmod -R a+rX "$dest" || skip "the game can't be copied to $dest"
  "$@" test -x "$dest/bourselo" -a -r "$dest/art" -a -r "$dest/sound" 2>/dev/null \
    || skip "the copy in $dest can't be reached by the user the test runs the game as"
}
