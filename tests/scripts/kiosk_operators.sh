#!/usr/bin/env bash
# What an operator sees: the program started from anywhere finds its own
# folder and leaves nothing behind; a missing art folder, unwritable tables,
# a missing sound device, no display and a missing picture or sound each
# give one line; the options answer.
# $1: the ready-to-run folder holding the program, art/ and sound/.
set -u
game_dir=$(cd "$1" && pwd)
. "$(dirname "$0")/lib/game_run.sh"
work=$(mktemp -d)
trap 'umount "$work/locked" 2>/dev/null; chmod -R u+w "$work"; rm -rf "$work"' EXIT

# Started from an empty folder: runs in its own, silently, writes nothing here.
mkdir "$work/elsewhere"
cd "$work/elsewhere"
game_run 2 "$game_dir/bourselo"
[ "$game_status" = 0 ] || fail "from another folder: status $game_status"
[ -z "$game_err" ] || fail "from another folder: stderr is not empty"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "files left in the folder it was started from: $(ls -A)"
echo "started from elsewhere: ran in its own folder, wrote nothing there"

# A program with no art anywhere near: one line naming both folders, no files.
mkdir "$work/lonely"
cp "$game_dir/bourselo" "$work/lonely/"
game_run 2 "$work/lonely/bourselo"
[ "$game_status" = 1 ] || fail "without art: status $game_status, not 1"
expect_one_line "without art" "no art folder in $work/elsewhere nor beside the program in $work/lonely"
[ "$(ls -A "$work/lonely" "$work/elsewhere" | grep -c hs_)" = 0 ] || fail "without art: tables written"
echo "without art: one line, status 1, nothing written"

# A game folder that takes no new files: one line, and the game runs. A
# folder's mode does not hold root back; a read-only mount does.
mkdir "$work/locked"
ln -s "$game_dir/art" "$work/locked/art"
ln -s "$game_dir/sound" "$work/locked/sound"
chmod 555 "$work/locked"
mounted=""
if [ "$(id -u)" -eq 0 ]; then
  mount --bind -o ro "$work/locked" "$work/locked" && mounted=1
fi
if [ "$(id -u)" -ne 0 ] || [ -n "$mounted" ]; then
  cd "$work/locked"
  game_run 2 "$game_dir/bourselo"
  cd "$work"
  [ -n "$mounted" ] && umount "$work/locked"
  [ "$game_status" = 0 ] || fail "unwritable tables: status $game_status"
  expect_one_line "unwritable tables" "the high-score tables cannot be written in $work/locked"
  echo "unwritable tables: said once, the game ran"
else
  echo "unwritable tables: skipped, root here may not mount a folder read-only"
fi

# No sound device: one line of ours, none of the sound libraries'.
cd "$game_dir"
SDL_AUDIODRIVER=no_such_driver game_run 2 ./bourselo
[ "$game_status" = 0 ] || fail "without sound: status $game_status"
expect_one_line "without sound" "the game runs silent"
if [ -e /usr/share/alsa/alsa.conf ]; then
  # ALSA with a device that is not there writes its own lines unless kept quiet.
  AUDIODEV=no_such_card SDL_AUDIODRIVER=alsa game_run 2 ./bourselo
  [ "$game_status" = 0 ] || fail "ALSA without a card: status $game_status"
  if printf '%s\n' "$game_err" | grep -q .; then
    expect_one_line "ALSA without a card" "the game runs silent"
  fi
fi
echo "without sound: one line, the game ran silent"

# No display at all, or one that is not there: one line and status 1 at
# once, never SDL's invisible stand-ins; a driver asked for by name and
# missing says so in one line too.
mkdir -m 700 "$work/runtime"
for display in none :99999 x11:99999; do
  case $display in
    none) set -- -u DISPLAY -u SDL_VIDEODRIVER ;;
    x11*) set -- DISPLAY="${display#x11}" SDL_VIDEODRIVER=x11 ;;
    *) set -- -u SDL_VIDEODRIVER DISPLAY="$display" ;;
  esac
  game_err=$(cd "$game_dir" && env -u WAYLAND_DISPLAY "$@" XDG_RUNTIME_DIR="$work/runtime" \
    SDL_AUDIODRIVER=dummy timeout 10 ${BOURSELO_EMULATOR:-} ./bourselo 2>&1 >/dev/null)
  game_status=$?
  [ "$game_status" = 1 ] || fail "display $display: status $game_status, not 1"
  expect_one_line "display $display" "bourselo: display: "
done
echo "no display: one line, status 1"

# A missing picture or sound: one line naming the file, though the game
# goes on drawing and playing the absent one.
mkdir -p "$work/gaps/art" "$work/gaps/sound"
ln -s "$game_dir"/art/* "$work/gaps/art/"
ln -s "$game_dir"/sound/* "$work/gaps/sound/"
rm "$work/gaps/art/vexo.bmp" "$work/gaps/sound/music_setup.wav"
cd "$work/gaps"
game_run 3 "$game_dir/bourselo"
[ "$game_status" = 0 ] || fail "a missing picture and sound: status $game_status"
lines=$(printf '%s\n' "$game_err" | grep -c .)
[ "$lines" = 2 ] || fail "a missing picture and sound: $lines lines, not one each"
printf '%s\n' "$game_err" | grep -q 'art/vexo.bmp$' || fail "the missing picture's line does not name it"
printf '%s\n' "$game_err" | grep -q 'sound/music_setup.wav$' || fail "the missing sound's line does not name it"
echo "a missing picture and a missing sound: one line each, naming the file"

# The options.
game_out=$(${BOURSELO_EMULATOR:-} "$game_dir/bourselo" --help) || fail "--help: status $?"
grep -q -- "--windowed" <<<"$game_out" || fail "--help does not list --windowed"
game_out=$(${BOURSELO_EMULATOR:-} "$game_dir/bourselo" --version) || fail "--version: status $?"
grep -Eq '^bourselo [0-9]+\.[0-9]+' <<<"$game_out" || fail "--version says '$game_out'"
game_err=$(${BOURSELO_EMULATOR:-} "$game_dir/bourselo" --fullscreen 2>&1 >/dev/null)
[ $? = 2 ] || fail "an unknown option does not end with status 2"
expect_one_line "unknown option" "--fullscreen"
echo "options: --help, --version, unknown"
echo "PASS"
