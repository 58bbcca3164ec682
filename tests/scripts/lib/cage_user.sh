# Sourced by the tests that run Cage, which refuses to run as root: as root
# a test makes a user of its own, named after the run so that two runs never
# share one, and removes it with all its processes when it ends.

# cage_user_make PREFIX: needs $work and skip() (lib/fail.sh). Sets $user
# (empty when not root) and $as_user, the words that run a command as that
# user (empty too).
cage_user_make() {
  user=""
  as_user=""
  [ "$(id -u)" = 0 ] || return 0
  command -v useradd >/dev/null 2>&1 || skip "running as root without useradd"
  cage_display_sweep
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

# Cage's Xwayland takes the lowest of the display numbers 0 to 32 whose
# lock file (/tmp/.X<n>-lock) and socket it can make, or remove when their
# process is gone. A Cage killed outright leaves both behind, and as every
# run has a user of its own they are another user's to every later Cage,
# which may not remove them (/tmp is sticky): each shuts one number for
# good, and at 33 no Cage starts at all. So as root the test removes those
# whose process is gone: not brand new ones (a server makes its lock before
# it writes its pid in it, its socket before it listens), and none of a
# display that a server answers on.
cage_display_sweep() {
  local n file made pid
  for n in $(seq 0 32); do
    grep -q " @/tmp/.X11-unix/X$n\$" /proc/net/unix && continue
    # Another run may remove them at any moment.
    for file in "/tmp/.X$n-lock" "/tmp/.X11-unix/X$n"; do
      made=$(stat -c %Y "$file" 2>/dev/null) || continue
      [ $(($(date +%s) - made)) -gt 10 ] || continue 2
    done
    pid=$(tr -dc 0-9 2>/dev/null <"/tmp/.X$n-lock")
    [ -n "$pid" ] && [ -d "/proc/$pid" ] && continue
    rm -f "/tmp/.X$n-lock" "/tmp/.X11-unix/X$n"
  done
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
  # A Cage killed outright leaves its display's lock file and socket.
  find /tmp -maxdepth 1 -name '.X*-lock' -user "$user" -delete 2>/dev/null
  find /tmp/.X11-unix -maxdepth 1 -user "$user" -delete 2>/dev/null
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
# user. Needs skip() (lib/fail.sh); skips in one line when the copy can't
# be made or reached.
game_copy_for() {
  local dest=$1 from=$2
  shift 2
  mkdir -p "$dest" && cp -r "$from/bourselo" "$from/art" "$from/sound" "$dest/" 2>/dev/null \
    && chmod -R a+rX "$dest" || skip "the game can't be copied to $dest"
  "$@" test -x "$dest/bourselo" -a -r "$dest/art" -a -r "$dest/sound" 2>/dev/null \
    || skip "the copy in $dest can't be reached by the user the test runs the game as"
}
