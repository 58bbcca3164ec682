#!/usr/bin/env bash
# Installs the packages of tools/package.sh into a fresh Debian 12 root and
# plays an operator's life with them: install, the programs, the kiosk's
# user and unit, a kiosk run that writes its tables, a reinstall, remove,
# purge (the tables stay), and a purge that takes the tables when asked.
# Needs root and the network (Debian's archive). What it fetches is kept
# in $BOURSELO_ROOTS (/var/cache/bourselo-package-test by default): the
# clean amd64 root as a tarball, and the packages apt downloads for each
# architecture.
# Usage: tools/package_test.sh [amd64|arm64|all]   (all when none is given)
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
roots=${BOURSELO_ROOTS:-/var/cache/bourselo-package-test}
session=tests/replay/sessions/day_two_sales.session

fail() {
  echo "FAIL ($arch): $*"
  exit 1
}
version=$(sed -n 's/^project(bourselo VERSION \([0-9][0-9.]*\).*/\1/p' CMakeLists.txt)


# The files of a root that a package's life may change, one per line with
# its type; what apt and dpkg keep about themselves is left out.
snapshot() {
  (cd "$1" && find . -xdev \( -path ./proc -o -path ./sys -o -path ./dev -o -path ./run \
    -o -path ./tmp -o -path ./var/cache -o -path ./var/lib/apt -o -path ./var/lib/dpkg \
    -o -path ./var/log \) -prune -o -printf '%y %p\n' | sort)
}

# in_root COMMAND...: runs it in the amd64 root, in a clean environment.
in_root() {
  chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive "$@"
}
# as_kiosk COMMAND...: as the kiosk's user, with the unit's environment.
as_kiosk() {
  in_root setpriv --reuid=bourselo --regid=bourselo --init-groups \
    env XDG_DATA_HOME=/var/lib SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$@"
}
tables="hs_oneday_highs.txt hs_div_highs.txt hs_bigprofit_highs.txt"

# kiosk_ended STATUS WHO FOLDER: the kiosk's game just run ended with 0,
# said nothing on stderr ($work/err) and left the three tables in FOLDER.
kiosk_ended() {
  [ "$1" = 0 ] || fail "$2 ended with status $1: $(head -n3 "$work/err")"
  [ ! -s "$work/err" ] || fail "$2 wrote to stderr: $(head -n3 "$work/err")"
  for t in $tables; do
    [ -s "$3/$t" ] || fail "$2 wrote no $t"
  done
}
# tables_kept WHAT: the tables in the state folder are the ones kept aside.
tables_kept() {
  for t in $tables; do
    cmp -s "$work/kept/$t" "$root/var/lib/bourselo/$t" || fail "$1 changed $t"
  done
}

# The amd64 root: a chroot with the maintainer scripts run for real. Runs in
# a mount namespace of its own, so its mounts go with it.
amd64_in_namespace() {
  local deb=$1
  mount -t proc proc "$root/proc" || fail "no /proc in the root"
  mount --rbind /dev "$root/dev" || fail "no /dev in the root"
  mkdir -p "$roots/archives-amd64/partial"
  mount --bind "$roots/archives-amd64" "$root/var/cache/apt/archives" || fail "no package cache"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  # Nothing the packages bring may start in the root.
  printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
  chmod 755 "$root/usr/sbin/policy-rc.d"
  cp "$deb" "$session" "${session%.session}.summary" "$root/tmp/"
  deb=/tmp/$(basename "$deb")
  local log=$work/apt.log
  in_root apt-get update >"$log" 2>&1 || { cat "$log"; fail "apt-get update in the root"; }

  # What the package needs comes from its Depends alone (no Recommends);
  # the root before the package is the yardstick of a clean purge.
  local depends
  depends=$(dpkg-deb -f "$root$deb" Depends)
  in_root apt-get satisfy -y --no-install-recommends "$depends" >"$log" 2>&1 \
    || { tail -n 20 "$log"; fail "apt can't install the package's Depends in a clean root"; }
  # and no build tool comes with it.
  local tools
  tools=$(in_root dpkg-query -W -f='${Package}\n' \
    | grep -E -- '-dev$|^(gcc|g\+\+|cpp|clang)(-[0-9.]+)?$|^(cmake|make|pkg-config|pkgconf|binutils|build-essential)$')
  [ -z "$tools" ] || fail "the Depends bring in build tools: $(echo $tools)"
  snapshot "$root" >"$work/before"
  in_root apt-get install -y --no-install-recommends "$deb" >"$log" 2>&1 \
    || { tail -n 20 "$log"; fail "apt install $deb"; }
  grep -q '^0 upgraded, 1 newly installed' "$log" || fail "apt installed more than the package: $(grep newly "$log")"
  echo "installed with apt in a clean root"
  check_programs
  check_kiosk_set_up
  check_kiosk_run
  lifecycle
}

check_programs() {
  local out
  out=$(in_root bourselo --version 2>&1) || fail "bourselo --version: $out"
  [ "$out" = "bourselo $version" ] || fail "bourselo --version says '$out'"
  in_root sh -c "cd / && bourselo_replay /tmp/$(basename "$session")" >"$work/summary" 2>"$work/err" \
    || fail "bourselo_replay: $(head -n3 "$work/err")"
  [ ! -s "$work/err" ] || fail "bourselo_replay wrote to stderr: $(head -n3 "$work/err")"
  diff -u "${session%.session}.summary" "$work/summary" || fail "the installed replayer tells another story"
  echo "bourselo --version and bourselo_replay $(basename "$session") as stored"
}

# The kiosk's user and unit, and what the unit starts, are in place.
check_kiosk_set_up() {
  local entry groups
  entry=$(in_root getent passwd bourselo) || fail "no user bourselo"
  [ "$(cut -d: -f6 <<<"$entry")" = /var/lib/bourselo ] || fail "bourselo's home: $entry"
  groups=" $(in_root id -nG bourselo) "
  # logind gives the active session the devices; a device group would give
  # them to every login of the kiosk's user.
  for g in video input audio; do
    [[ $groups != *" $g "* ]] || fail "bourselo is in the device group $g:$groups"
  done
  local unit=$root/lib/systemd/system/bourselo-kiosk.service
  [ -f "$unit" ] || fail "no kiosk unit"
  grep -qx 'User=bourselo' "$unit" || fail "the unit runs as $(grep User= "$unit")"
  local start
  start=$(sed -n 's/^ExecStart=//p' "$unit")
  [[ $start == *" --kiosk"* ]] || fail "the unit does not start the game with --kiosk: $start"
  # Every program its command names, and what Cage runs the game on.
  for f in $(tr ' ' '\n' <<<"$start" | grep '^/') /usr/bin/cage /usr/bin/Xwayland; do
    [ -x "$root$f" ] || fail "the kiosk needs $f, not installed"
  done
  in_root systemd-analyze verify /lib/systemd/system/bourselo-kiosk.service >"$work/verify" 2>&1 \
    || { cat "$work/verify"; fail "systemd-analyze verify in the root"; }
  [ ! -s "$work/verify" ] || { cat "$work/verify"; fail "systemd-analyze verify complains in the root"; }
  echo "the user bourselo (no device group), the unit, Cage and Xwayland in place; the unit verifies"
}

# The kiosk's first start, as the unit makes it on SDL's dummy drivers: the
# state folder as StateDirectory= makes it, the game stopped by SIGTERM.
check_kiosk_run() {
  in_root install -d -o bourselo -g bourselo /var/lib/bourselo
  as_kiosk timeout --preserve-status -s TERM 3 bourselo --kiosk >/dev/null 2>"$work/err"
  kiosk_ended $? "the kiosk's game" "$root/var/lib/bourselo"
  [ "$(readlink "$root/var/lib/bourselo/art")" = /usr/share/bourselo/art ] \
    || fail "the kiosk's art/ is not the installed one"
  echo "the kiosk's game ran as bourselo, silent, and wrote its tables in /var/lib/bourselo"
}

# dpkg's state of the package: "installed", "config-files" or "not-installed".
package_state() {
  in_root dpkg-query -W -f='${db:Status-Status}' bourselo 2>/dev/null || echo not-installed
}

lifecycle() {
  local state=$root/var/lib/bourselo uid
  printf 'KEPT' | dd of="$state/hs_oneday_highs.txt" bs=1 seek=0 conv=notrunc 2>/dev/null
  cp -a "$state" "$work/kept"
  uid=$(in_root id -u bourselo)
  in_root systemctl enable bourselo-kiosk.service >/dev/null 2>&1 || fail "systemctl enable in the root"
  [ -L "$root/etc/systemd/system/graphical.target.wants/bourselo-kiosk.service" ] \
    || fail "systemctl enable made no link"

  in_root apt-get install --reinstall -y "$deb" >"$log" 2>&1 || { tail "$log"; fail "reinstall"; }
  [ "$(in_root id -u bourselo)" = "$uid" ] || fail "the reinstall changed bourselo's uid"
  diff -r --no-dereference "$work/kept" "$state" >/dev/null || fail "the reinstall changed /var/lib/bourselo"
  echo "reinstalled: the user and the tables as they were"

  in_root apt-get remove -y bourselo >"$log" 2>&1 || { tail "$log"; fail "apt-get remove"; }
  for f in /usr/libexec/bourselo /usr/bin/bourselo /usr/share/bourselo /lib/systemd/system/bourselo-kiosk.service; do
    [ ! -e "$root$f" ] || fail "$f is left after remove"
  done
  tables_kept "remove"
  echo "removed ($(package_state)): the program gone, the tables kept"

  in_root apt-get purge -y bourselo >"$log" 2>&1 || { tail "$log"; fail "apt-get purge"; }
  [ "$(package_state)" = not-installed ] || fail "dpkg still knows bourselo: $(package_state)"
  tables_kept "the purge"
  [ "$(in_root id -u bourselo)" = "$uid" ] || fail "the purge took the user bourselo"
  snapshot "$root" >"$work/after"
  { echo "d ./var/lib/bourselo"; for t in $tables; do echo "f ./var/lib/bourselo/$t"; done; } \
    | sort >"$work/expected"
  comm -13 "$work/before" "$work/after" >"$work/gained"
  comm -23 "$work/before" "$work/after" >"$work/lost"
  diff -u "$work/expected" "$work/gained" || fail "the purge left more than the tables (above: + left)"
  [ ! -s "$work/lost" ] || fail "the package's life took files it did not bring: $(head -n3 "$work/lost")"
  echo "purged: nothing left but the three tables in /var/lib/bourselo, the user kept"

  in_root apt-get install -y --no-install-recommends "$deb" >"$log" 2>&1 || { tail "$log"; fail "install again"; }
  check_kiosk_run
  tables_kept "a new install"
  in_root env BOURSELO_PURGE_TABLES=yes apt-get purge -y bourselo >"$log" 2>&1 \
    || { tail "$log"; fail "apt-get purge with BOURSELO_PURGE_TABLES=yes"; }
  [ ! -e "$state" ] || fail "BOURSELO_PURGE_TABLES=yes left /var/lib/bourselo"
  snapshot "$root" >"$work/after"
  diff -u "$work/before" "$work/after" || fail "the purge with BOURSELO_PURGE_TABLES=yes left files (above)"
  echo "installed again on the kept tables, then purged with BOURSELO_PURGE_TABLES=yes: nothing left"
}

# make_root TARBALL MMDEBSTRAP-OPTIONS...: the clean root, made once.
make_root() {
  local tar=$1
  shift
  [ -f "$tar" ] && return 0
  echo "making the clean root $tar"
  mmdebstrap "$@" --format=tar bookworm "$tar.part" </dev/null >"$tar.log" 2>&1 \
    || { tail -n 20 "$tar.log"; rm -f "$tar.part"; fail "mmdebstrap failed (log: $tar.log)"; }
  mv "$tar.part" "$tar"
}

test_amd64() {
  local deb=$1 tar=$roots/bookworm-amd64.tar
  make_root "$tar" --variant=apt --skip=cleanup/apt/lists
  root=$work/root
  mkdir "$root"
  tar -C "$root" -xf "$tar" || fail "can't unpack $tar"
  unshare --mount --propagation private "$0" --amd64-in-namespace "$work" "$deb"
}

# The arm64 root: without binfmt_misc no arm64 program can run inside it, so
# neither can apt nor the dependencies' maintainer scripts. apt resolves
# the package's Depends for arm64 and every package is unpacked into the
# root (mmdebstrap's extract variant, which runs no package's scripts: its
# chrootless mode would run the dependencies' on this machine, and
# usrmerge's there takes this machine's /lib64); the programs run
# under qemu-user with the host's own arm64 libraries hidden, so only the
# root's serve them; the package's own maintainer scripts run from the
# host's dpkg on the root (--force-script-chrootless, DPKG_ROOT).
test_arm64() {
  local deb=$1 cache=$roots/archives-arm64
  mkdir -p "$cache" "$work/deb"
  cp "$deb" "$work/deb/"
  deb=$work/deb/$(basename "$deb")
  root=$work/root
  mmdebstrap --variant=extract --arch=arm64 --format=directory --skip=cleanup/apt/cache \
    --skip=download/empty --include=base-passwd \
    --setup-hook="mkdir -p \"\$1$work/deb\" \"\$1/var/cache/apt/archives\" && cp $deb \"\$1$work/deb/\"" \
    --setup-hook="find $cache -name '*.deb' -exec cp -t \"\$1/var/cache/apt/archives/\" {} +" \
    --include="$deb" bookworm "$root" </dev/null >"$work/mmdebstrap.log" 2>&1 \
    || { tail -n 20 "$work/mmdebstrap.log"; fail "apt can't resolve the package's Depends for arm64"; }
  find "$root/var/cache/apt/archives" -name '*.deb' ! -name 'bourselo_*' -exec cp -nt "$cache" {} +
  echo "apt resolved the Depends for arm64; the package and $(ls "$root/var/cache/apt/archives" | grep -c '\.deb$') packages unpacked"
  for f in /usr/bin/cage /usr/bin/Xwayland /usr/bin/bourselo_replay /usr/libexec/bourselo/bourselo; do
    readelf -h "$root$f" 2>/dev/null | grep -q 'Machine: *AArch64' || fail "$f is not an arm64 program in the root"
  done
  needed_in_root /usr/libexec/bourselo/bourselo /usr/bin/bourselo_replay \
    /usr/lib/aarch64-linux-gnu/libSDL2_mixer-2.0.so.0
  echo "Cage, Xwayland and every library the programs and SDL_mixer need are in the root"
  same_as_amd64 "$1"
  unshare --mount --propagation private "$0" --arm64-in-namespace "$work" "$deb"
}

# What the amd64 root runs for real (the launcher, the unit, the user's
# entry, the maintainer scripts, the sounds) is the same in the arm64
# package; only the programs, and the art (FreeType and cairo round a few
# pixels otherwise there), are the architecture's own.
same_as_amd64() {
  local amd64=${1%_arm64.deb}_amd64.deb side
  if [ ! -f "$amd64" ]; then
    echo "no $(basename "$amd64") beside it: the files both packages share were not compared"
    return 0
  fi
  for side in amd64 arm64; do
    dpkg-deb -R "${1%_arm64.deb}_$side.deb" "$work/$side" || fail "can't unpack the $side package"
    rm -r "$work/$side/DEBIAN/control" "$work/$side/DEBIAN/md5sums" "$work/$side/usr/bin/bourselo_replay" \
      "$work/$side/usr/libexec/bourselo/bourselo" "$work/$side/usr/share/bourselo/art"
  done
  diff -r --no-dereference "$work/amd64" "$work/arm64" || fail "the packages differ in files they should share"
  echo "the arm64 package shares its launcher, unit, scripts, sounds and documents with the amd64 one"
}

# needed_in_root FILE...: every library the files need, and what those
# need in turn, is in the root's own library folders.
needed_in_root() {
  local todo=("$@") seen=" " f lib dir found
  while [ ${#todo[@]} -gt 0 ]; do
    f=${todo[0]}
    todo=("${todo[@]:1}")
    [ -e "$root$f" ] || fail "$f is not in the root"
    # Its own search path first, as the loader takes it.
    local runpath
    runpath=$(readelf -d "$root$f" | sed -n 's/.*(R.*PATH).*\[\(.*\)\]/\1/p' | tr ':' ' ')
    runpath=${runpath//\$ORIGIN/$(dirname "$f")}
    for lib in $(readelf -d "$root$f" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
      [[ $seen == *" $lib "* ]] && continue
      seen="$seen$lib "
      found=""
      for dir in $runpath /lib/aarch64-linux-gnu /usr/lib/aarch64-linux-gnu /lib /usr/lib; do
        [ -e "$root$dir/$lib" ] && found=$dir/$lib && break
      done
      [ -n "$found" ] || fail "$lib, needed by $f, is not in the root"
      todo+=("$found")
    done
  done
}

# on_arm64 PROGRAM ARGS...: one of the root's programs under qemu-user.
on_arm64() {
  local program=$1
  shift
  qemu-aarch64-static -L "$root" "$root$program" "$@"
}

arm64_in_namespace() {
  local deb=$1
  # The host's arm64 libraries (the cross build's) stay out of sight.
  mount -t tmpfs none /usr/lib/aarch64-linux-gnu || fail "can't hide the host's arm64 libraries"
  [ ! -d /usr/aarch64-linux-gnu ] || mount -t tmpfs none /usr/aarch64-linux-gnu || fail "can't hide /usr/aarch64-linux-gnu"
  local out
  out=$(on_arm64 /usr/libexec/bourselo/bourselo --version 2>&1) || fail "bourselo --version under qemu: $out"
  [ "$out" = "bourselo $version" ] || fail "bourselo --version under qemu says '$out'"
  (cd / && on_arm64 /usr/bin/bourselo_replay "$top/$session") >"$work/summary" 2>"$work/err" \
    || fail "bourselo_replay under qemu: $(head -n3 "$work/err")"
  [ ! -s "$work/err" ] || fail "bourselo_replay wrote to stderr: $(head -n3 "$work/err")"
  diff -u "${session%.session}.summary" "$work/summary" || fail "the arm64 replayer tells another story"
  echo "under qemu: bourselo --version and bourselo_replay $(basename "$session") as stored"
  # The kiosk's game on SDL's dummy drivers, in a folder laid out as the
  # launcher lays out /var/lib/bourselo (no arm64 shell runs the launcher
  # here, and its links lead into the root); the run it records replays.
  mkdir -p "$work/kiosk"
  ln -s "$root/usr/share/bourselo/art" "$work/kiosk/art"
  ln -s "$root/usr/share/bourselo/sound" "$work/kiosk/sound"
  (cd "$work/kiosk" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout --preserve-status -s TERM 5 \
    qemu-aarch64-static -L "$root" "$root/usr/libexec/bourselo/bourselo" --kiosk \
    --record "$work/kiosk.session") >/dev/null 2>"$work/err"
  kiosk_ended $? "the kiosk's game under qemu" "$work/kiosk"
  (cd / && on_arm64 /usr/bin/bourselo_replay "$work/kiosk.session") >"$work/summary" 2>"$work/err" \
    || fail "the kiosk's recorded run does not replay: $(head -n3 "$work/err")"
  grep -q 'state 1 attract' "$work/summary" || fail "the kiosk's recorded run never reached the attract loop"
  echo "under qemu: the kiosk's game ran silent on the root's SDL and SDL_mixer, wrote its tables, and its run replays"
  arm64_scripts "$deb"
}

# The package's own maintainer scripts on the arm64 root, as an image
# builder on another machine runs them: install, the user, a kiosk's state
# folder with the tables of the kiosk run above, enable, remove, purge.
arm64_scripts() {
  local deb=$1 state=$root/var/lib/bourselo log=$work/dpkg.log
  local dpkg=(dpkg --root="$root" --force-script-chrootless --force-depends --log=/dev/null)
  # The users and groups as base-passwd's own set-up writes them.
  cp "$root/usr/share/base-passwd/passwd.master" "$root/etc/passwd"
  cp "$root/usr/share/base-passwd/group.master" "$root/etc/group"
  files_snapshot >"$work/before"
  "${dpkg[@]}" -i "$deb" >"$log" 2>&1 || { cat "$log"; fail "dpkg --root -i"; }
  grep -q '^bourselo:[^:]*:[0-9]*:[0-9]*:[^:]*:/var/lib/bourselo:' "$root/etc/passwd" \
    || fail "no user bourselo with its home in the root: $(grep bourselo "$root/etc/passwd")"
  for g in video input audio; do
    ! grep -Eq "^$g:[^:]*:[0-9]+:(.*,)?bourselo(,|\$)" "$root/etc/group" || fail "bourselo is in $g"
  done
  mkdir -p "$state"
  mv "$work/kiosk"/hs_* "$state/"
  ln -s /usr/share/bourselo/art "$state/art"
  ln -s /usr/share/bourselo/sound "$state/sound"
  printf 'KEPT' | dd of="$state/hs_oneday_highs.txt" bs=1 seek=0 conv=notrunc 2>/dev/null
  cp -a "$state" "$work/kept"
  systemctl --root="$root" enable bourselo-kiosk.service >/dev/null 2>&1 || fail "systemctl --root enable"
  [ -L "$root/etc/systemd/system/graphical.target.wants/bourselo-kiosk.service" ] \
    || fail "systemctl --root enable made no link"
  echo "dpkg --root: installed, the user bourselo (no device group), the unit enabled"

  "${dpkg[@]}" --remove bourselo >"$log" 2>&1 || { cat "$log"; fail "dpkg --root --remove"; }
  [ ! -e "$root/usr/libexec/bourselo/bourselo" ] || fail "the program is left after remove"
  "${dpkg[@]}" --purge bourselo >"$log" 2>&1 || { cat "$log"; fail "dpkg --root --purge"; }
  tables_kept "the purge"
  grep -q '^bourselo:' "$root/etc/passwd" || fail "the purge took the user bourselo"
  files_snapshot >"$work/after"
  { comm -23 "$work/before" <(dpkg-deb -c "$deb" | awk '{print $1 ~ /^l/ ? "l " $6 : "f " $6}' | sort)
    for t in $tables; do echo "f ./var/lib/bourselo/$t"; done; } | sort >"$work/expected"
  diff -u "$work/expected" "$work/after" || fail "after the purge the root is not as before but the tables (above)"
  echo "dpkg --root: removed and purged; nothing left but the three tables, the user kept"

  "${dpkg[@]}" -i "$deb" >"$log" 2>&1 || { cat "$log"; fail "dpkg --root -i again"; }
  BOURSELO_PURGE_TABLES=yes "${dpkg[@]}" --purge bourselo >"$log" 2>&1 || { cat "$log"; fail "purge"; }
  [ ! -e "$state" ] || fail "BOURSELO_PURGE_TABLES=yes left /var/lib/bourselo"
  echo "dpkg --root: installed again, purged with BOURSELO_PURGE_TABLES=yes: no tables left"
}

# The root's files and links (not its folders), less the users' files that
# a new user changes.
files_snapshot() {
  snapshot "$root" | grep -v '^d ' \
    | grep -Ev '^f \./etc/(\.pwd\.lock|(passwd|group|shadow|gshadow)-?)$'
}

case "${1:-}" in
  --amd64-in-namespace)
    arch=amd64 work=$2 root=$2/root
    amd64_in_namespace "$3"
    exit 0
    ;;
  --arm64-in-namespace)
    arch=arm64 work=$2 root=$2/root
    arm64_in_namespace "$3"
    exit 0
    ;;
esac

arch=""
[ "$(id -u)" = 0 ] || { echo "tools/package_test.sh: needs root (chroot, mounts)"; exit 1; }
case "${1:-all}" in
  amd64 | arm64) arches=$1 ;;
  all) arches="amd64 arm64" ;;
  *)
    echo "usage: tools/package_test.sh [amd64|arm64|all]"
    exit 2
    ;;
esac
. tools/deps.sh
bourselo_deps package-test || exit 1
mkdir -p "$roots"
for arch in $arches; do
  deb=$top/build-deb/bourselo_${version}_$arch.deb
  [ -f "$deb" ] || fail "no $deb: tools/package.sh $arch makes it"
  work=$(mktemp -d /tmp/bourselo-package-test.XXXXXX)
  trap 'rm -rf --one-file-system "$work"' EXIT
  "test_$arch" "$deb" || exit 1
  rm -rf --one-file-system "$work"
  echo "PASS ($arch)"
done
