#!/usr/bin/env bash
# The kiosk as the shipped unit runs it: the install's unit file gives the
# command line (Cage with the launcher), started here as an ordinary user
# under Cage's headless output with no input devices. The game draws
# through Xwayland; grim takes the screen, xdotool on Xwayland's display
# plays the child. The logo with its bars, the game's name, the
# demonstration day and a table, name entry after a touch, a name typed on
# the keyboard and on the screen's keys, the character select; then SIGTERM,
# after which Cage must end with status 0.
# $1: the build folder, $2: the folder holding picture_check, $3: how many
# headless outputs side by side (1: 1280 x 720, 2: 2560 x 720).
# Exits 77 (skipped) where Cage can't run here.
set -u
build=$(cd "$1" && pwd)
check=$2/picture_check
outputs=${3:-1}
size="$((1280 * outputs))x720"
. "$(dirname "$0")/../display/xvfb.sh"
. "$(dirname "$0")/cage_user.sh"

skip() {
  echo "skipped: $*"
  exit 77
}
for tool in cage grim Xwayland xdotool convert setpriv; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
done

work=$(mktemp -d)
user=""
cage_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null
  [ -n "$cage_pid" ] && kill -KILL "$cage_pid" 2>/dev/null && wait "$cage_pid" 2>/dev/null
  cage_user_remove
  rm -rf "$work"
}
trap cleanup EXIT

fail_prefix="FAIL ($size):"
fail_context() {
  fail_log cage "$work/cage.log" 20
  fail_shot "bourselo_cage_$size"
}

cage_user_make bcage

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 \
  || { cat "$work/install.log"; fail "cmake --install failed"; }
unit="$work/prefix/share/bourselo/systemd/bourselo-kiosk.service"
read -r -a command < <(sed -n 's/^ExecStart=//p' "$unit")
[ "${#command[@]}" -gt 0 ] || fail "no ExecStart in $unit"
mkdir -m 700 "$work/run" "$work/home" "$work/state"
chmod 755 "$work"
[ -n "$user" ] && chown "$user:" "$work/run" "$work/home" "$work/state"

# The unit's environment: its state folder for the tables, a private
# runtime folder as logind would give.
env=(env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
  XDG_DATA_HOME="$work/state")
$as_user "${env[@]}" WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
  WLR_HEADLESS_OUTPUTS="$outputs" "${command[@]}" >"$work/cage.log" 2>&1 &
cage_pid=$!
for _ in $(seq 100); do
  game_pid=$(pgrep -P "$cage_pid" -x bourselo | head -n1)
  [ -n "$game_pid" ] && [ -S "$work/run/wayland-0" ] && break
  kill -0 "$cage_pid" 2>/dev/null || break
  sleep 0.1
done
if ! kill -0 "$cage_pid" 2>/dev/null || [ -z "$game_pid" ]; then
  grep -qiE "backend|renderer|session|seat" "$work/cage.log" \
    && skip "Cage can't start here: $(grep -m1 -iE 'backend|renderer|session|seat' "$work/cage.log")"
  fail "Cage did not start the game"
fi
display=$(tr '\0' '\n' <"/proc/$game_pid/environ" | sed -n 's/^DISPLAY=//p')
[ -n "$display" ] || fail "the game has no X display: the unit's path is Xwayland"
xdotool="$as_user env DISPLAY=$display xdotool"
art_dir="$work/prefix/share/bourselo/art"

shot() {
  $as_user "${env[@]}" WAYLAND_DISPLAY=wayland-0 grim -t ppm - >"$work/shot.ppm" 2>"$work/grim.log" \
    || fail "grim took no screenshot: $(head -n1 "$work/grim.log")"
}
shot
shot_size=$(head -c 20 "$work/shot.ppm" | tr -s ' \n' '  ' | cut -d' ' -f2,3 | tr ' ' x)
[ "$shot_size" = "$size" ] || fail "the screen is $shot_size, not $size"
screen_place "${size%x*}" "${size#*x}"

echo "$(date +%T) logo, game name, demonstration day and a table"
wait_shows 10 vexo 0 0 000000 --part 0,0,640,150
"$check" "$work/shot.ppm" --bars >"$work/match" || fail "the bars beside the picture: $(cat "$work/match")"
wait_shows 10 gamename 0 0 000000 --part 0,0,640,150
# The day's frame without its moving parts; then any of the three tables.
wait_shows 10 bg 0 0 00FF00 --part 0,120,480,210 --min 80
a_table() {
  shows best_traders_bg 0 0 000000 --part 0,0,640,130 --min 80 \
    || shows most_dividends_bg 0 0 000000 --part 0,0,640,130 --min 80 \
    || shows biggest_profits_bg 0 0 000000 --part 0,0,640,130 --min 80
}
within 25 a_table || fail "no high-score table within 25 s ($(cat "$work/match")%)"

echo "$(date +%T) a touch, a name, the character select"
touch 320 240
wait_shows 5 bg_login 0 0 000000 --part 0,0,640,80
shows login_ok 156 393 000000 --min 50 && fail "OK shows before a name is typed"
press s
touch 108 187   # A
press m
press i
wait_shows 3 login_ok 156 393 000000
shows bg_login 0 0 000000 --part 223,96,150,30 --min 99.5 && fail "no name is drawn in the text box"
touch 209 427   # OK
wait_shows 5 menu_select_character 203 182 000000

kill -TERM "$game_pid"
for _ in $(seq 100); do
  kill -0 "$cage_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$cage_pid" 2>/dev/null && fail "Cage still runs 10 s after the game's SIGTERM"
game_pid=""
wait "$cage_pid"
status=$?
cage_pid=""
[ "$status" = 0 ] || fail "Cage ended with status $status after the game's SIGTERM"
echo "PASS ($size): the unit's command line under Cage, picture and input checked"
