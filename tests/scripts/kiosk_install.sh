#!/usr/bin/env bash
# Installs the build into a scratch prefix and plays the part of a new
# kiosk: the launcher runs the game in the user's data folder with the art
# and sound reached from the install, the tables survive a restart, the
# install is left untouched, and the kiosk unit passes systemd's checks.
# $1: the build folder.
set -u
build=$(cd "$1" && pwd)
. "$(dirname "$0")/lib/game_run.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 \
  || { cat "$work/install.log"; fail "cmake --install failed"; }
for f in bin/bourselo bin/bourselo_replay libexec/bourselo/bourselo libexec/bourselo/bourselo-kiosk \
  share/bourselo/art/gamename.bmp \
  share/bourselo/sound/music_setup.wav share/applications/bourselo.desktop \
  share/icons/hicolor/scalable/apps/bourselo.svg share/doc/bourselo/LICENSE \
  share/man/man6/bourselo.6 share/man/man6/bourselo_replay.6 \
  share/bourselo/systemd/bourselo-kiosk.service; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done
[ -x "$prefix/bin/bourselo" ] || fail "the launcher is not executable"
[ -x "$prefix/libexec/bourselo/bourselo-kiosk" ] || fail "the kiosk launcher is not executable"
grep -q "MIT License" "$prefix/share/doc/bourselo/LICENSE" || fail "the licence is not MIT"
echo "installed under a scratch prefix"

touch "$work/before"
export XDG_DATA_HOME="$work/data"
mkdir -p "$work/home"
cd "$work/home"

# Answers that start no game leave no folder, no link and no line of the
# launcher's own: only the program's answer.
game_out=$(HOME="$work/home" "$prefix/bin/bourselo" --help 2>"$work/err") \
  || fail "the launcher's --help: status $?"
grep -q -- "--windowed" <<<"$game_out" || fail "the launcher's --help is not the program's"
[ ! -s "$work/err" ] || fail "the launcher's --help wrote to stderr: $(cat "$work/err")"
game_out=$(HOME="$work/home" "$prefix/bin/bourselo" --version 2>"$work/err") \
  || fail "the launcher's --version: status $?"
grep -Eq '^bourselo [0-9]+\.[0-9]+' <<<"$game_out" || fail "the launcher's --version says '$game_out'"
[ ! -s "$work/err" ] || fail "the launcher's --version wrote to stderr: $(cat "$work/err")"
game_err=$(HOME="$work/home" "$prefix/bin/bourselo" --no-such-option 2>&1 >"$work/out")
[ $? = 2 ] || fail "the launcher's wrong option does not end with status 2"
[ ! -s "$work/out" ] || fail "the launcher's wrong option wrote to stdout"
expect_one_line "the launcher's wrong option" "--no-such-option"
[ ! -e "$XDG_DATA_HOME" ] || fail "--help, --version or a wrong option made $XDG_DATA_HOME"
[ -z "$(ls -A "$work/home")" ] || fail "--help, --version or a wrong option wrote $(ls -A "$work/home")"
echo "launcher: --help, --version and a wrong option wrote nothing of their own"
HOME="$work/home" game_run 2 "$prefix/bin/bourselo"
[ "$game_status" = 0 ] || fail "the launcher's game ended with status $game_status"
[ -z "$game_err" ] || fail "the launcher's game wrote to stderr"
data="$XDG_DATA_HOME/bourselo"
for t in hs_oneday_highs.txt hs_div_highs.txt hs_bigprofit_highs.txt; do
  [ -s "$data/$t" ] || fail "no table $t in $data"
done
[ "$(readlink -f "$data/art")" = "$(readlink -f "$prefix/share/bourselo/art")" ] \
  || fail "art/ in the data folder is not the installed one"
[ -z "$(ls -A "$work/home")" ] || fail "files left in the folder the launcher was started from"
echo "first start: tables in $data, art from the install"

# A kept table stays as it is across a restart.
printf 'KEPT' | dd of="$data/hs_oneday_highs.txt" bs=1 seek=0 conv=notrunc 2>/dev/null
cp "$data/hs_oneday_highs.txt" "$work/kept"
game_run 2 "$prefix/bin/bourselo"
[ "$game_status" = 0 ] || fail "the restart ended with status $game_status"
cmp -s "$data/hs_oneday_highs.txt" "$work/kept" || fail "the restart rewrote a kept table"
changed=$(find "$prefix" -newer "$work/before" | head -n3)
[ -z "$changed" ] || fail "the game wrote into the install: $changed"
echo "restart: the tables kept, the install untouched"

# An operator replays a session recorded on the kiosk with the installed
# replayer, which finds the installed pictures and sounds by itself.
HOME="$work/home" game_run 2 "$prefix/bin/bourselo" --record "$work/kiosk.session"
[ "$game_status" = 0 ] || fail "the recorded run ended with status $game_status"
(cd / && "$prefix/bin/bourselo_replay" "$work/kiosk.session") >"$work/replayed" 2>"$work/err" \
  || { cat "$work/err"; fail "the installed replayer failed on a recorded session"; }
grep -q . "$work/replayed" || fail "the installed replayer printed no summary"
! grep -q "unable to load" "$work/err" || fail "the installed replayer did not find the art: $(head -n2 "$work/err")"
# The art it read is the install's: one picture taken away there is missed.
rm "$prefix/share/bourselo/art/vexo.bmp"
(cd / && "$prefix/bin/bourselo_replay" "$work/kiosk.session") >/dev/null 2>"$work/err"
grep -q "art/vexo.bmp" "$work/err" || fail "the installed replayer did not read the installed art"
echo "the installed replayer plays a recorded session with the installed art"

# A relative --record name lands where the operator stands, not in the
# data folder the launcher moves to; the other words reach the game as given.
mkdir -p "$work/operator"
(cd "$work/operator" && HOME="$work/home" game_run 2 "$prefix/bin/bourselo" --record "rel run.session" \
  && [ "$game_status" = 0 ]) || fail "the run with a relative --record failed"
[ "$(head -n1 "$work/operator/rel run.session" 2>/dev/null)" = "bourselo-session 1" ] \
  || fail "a relative --record did not land where the operator stands: $(find "$work" -name '*.session')"
[ -z "$(find "$data" -name '*.session')" ] || fail "a relative --record landed in the data folder"
echo "a relative --record lands where the operator stands"

if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$prefix/share/applications/bourselo.desktop" \
    || fail "the desktop entry does not validate"
  echo "desktop entry valid"
fi

# The unit starts the game as a kiosk.
grep -q '^ExecStart=.* --kiosk$' "$prefix/share/bourselo/systemd/bourselo-kiosk.service" \
  || fail "the unit does not start the game with --kiosk"

# systemd's own check of the unit. Without Cage on this machine the one
# complaint allowed is that its command is missing.
if command -v systemd-analyze >/dev/null 2>&1; then
  unit="$prefix/share/bourselo/systemd/bourselo-kiosk.service"
  systemd-analyze verify "$unit" >"$work/verify" 2>&1
  cage=$(sed -n 's/^ExecStart=\([^ ]*\).*/\1/p' "$unit")
  if [ ! -x "$cage" ]; then
    sed -i "\|Command $cage is not executable|d" "$work/verify"
  fi
  [ ! -s "$work/verify" ] || { cat "$work/verify"; fail "systemd-analyze verify complains"; }
  for line in Type=notify NotifyAccess=all Restart=always StartLimitIntervalSec=0 \
    'WatchdogSec=[1-9][0-9]*' ConditionPathExists=/dev/tty0 Before=graphical.target \
    'Wants=.*systemd-logind.service.*' 'After=.*dbus.socket.*' PAMName=login TTYPath=/dev/tty1; do
    grep -q "^$line\$" "$unit" || fail "the unit has no line $line"
  done
  echo "kiosk unit verified"
else
  echo "systemd-analyze not installed: the unit was not verified"
fi
echo "PASS"
