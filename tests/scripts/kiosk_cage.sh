#!/usr/bin/env bash
# The kiosk as the shipped unit runs it: the install's unit file gives the
# command line (Cage through the kiosk launcher), started here as an
# ordinary user under Cage's headless output with no input devices. The
# game draws through Xwayland; grim takes the screen, xdotool on
# Xwayland's display plays the child. The logo with its bars, the game's
# name, the demonstration day (shot after quiet spells too) and a table,
# name entry after a touch, a name typed on the keyboard and on the
# screen's keys, the character select; then the unit's stop as systemd
# sends it, which must end it all with status 0.
# $1: the build folder, $2: the folder holding picture_check, $3: how many
# headless outputs side by side (1: 1280 x 720, 2: 2560 x 720).
# Exits 77 (skipped) where Cage can't run here.
set -u
build=$(cd "$1" && pwd)
check=$2/picture_check
outputs=${3:-1}
size="$((1280 * outputs))x720"
. "$(dirname "$0")/lib/screen.sh"
. "$(dirname "$0")/lib/cage_user.sh"
. "$(dirname "$0")/lib/unit_run.sh"

skip_without cage grim Xwayland xdotool convert setpriv

work=$(mktemp -d)
user=""
main_pid=""
cleanup() {
  unit_kill_all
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

unit_install "$build"
chmod 755 "$work"
unit_folders "$work/state" "$work/run" "$work/home"
unit_sandbox
echo "the unit's command line runs $sandbox_said"

# The unit's environment: its state folder for the tables, a private
# runtime folder as logind would give.
env=(env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
  XDG_DATA_HOME="$work/state")
unit_start "$outputs" "$work/cage.log" "${env[@]}"
unit_wait_game
for _ in $(seq 50); do
  [ -S "$work/run/wayland-0" ] && break
  sleep 0.1
done
if ! kill -0 "$main_pid" 2>/dev/null || [ -z "$game_pid" ] || [ ! -S "$work/run/wayland-0" ]; then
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
# Between screenshots Cage shows the game's own buffer; a screenshot makes
# it composite, and that first composite after a quiet spell must be the
# game's picture of the moment. The day moves all the time (its clock, its
# ticker), so a shot the same as the one before shows an old picture.
# The attract loop's day lasts about 9 s, and eight spells with their shots
# can outlast it on a loaded machine: a pair that is not all day does not
# count, and the next day brings the rest.
echo "$(date +%T) shots after quiet spells on the moving day"
the_day() {
  ${BOURSELO_EMULATOR:-} "$check" "$1" "$work/art/bg.ppm" 0 0 00FF00 --part 0,120,480,210 --min 80 >"$work/match" 2>&1
}
spells=0
until=$((SECONDS + 80))
while [ "$spells" -lt 8 ]; do
  ((SECONDS <= until)) || fail "only $spells shots of the day after a quiet spell within 80 s"
  cp "$work/shot.ppm" "$work/before.ppm"
  sleep 1
  shot
  the_day "$work/before.ppm" && the_day "$work/shot.ppm" || continue
  spells=$((spells + 1))
  cmp -s "$work/before.ppm" "$work/shot.ppm" \
    && fail "shot $spells after a quiet spell of 1 s shows the same picture as the shot before it"
done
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

unit_end TERM "$stop_timeout"
[ "$killed" = 0 ] || fail "the kiosk still ran $stop_timeout s after the unit's SIGTERM"
[ -z "$left" ] || fail "still running when the unit's main process ended: $(echo $left)"
[ "$main_status" = 0 ] || fail "the unit's SIGTERM ended it with status $main_status"
grep -q "Assertion" "$work/cage.log" && fail "Cage aborted: $(grep -m1 Assertion "$work/cage.log")"
echo "PASS ($size): the unit's command line under Cage, picture and input checked"
