#!/usr/bin/env bash
# The kiosk on a virtual X screen of $1 (WIDTHxHEIGHT), played by fingers
# pushed into SDL's queue as a touch screen makes them (bourselo_fingers):
# a touch on the lowest row of A's face types A, a touch on the bars does
# nothing, a key held shows its pressed picture on the screen, a second
# finger on OK while the first is down does nothing, RESET SCORES held
# shows its pressed picture, and a tap on OK shorter than a frame acts
# where it came down, though the finger before lifted elsewhere (one that
# slid off OK before the next frame does not click, as with a mouse). The
# recording must hold touches only, and its headless replay must tell the
# same story.
# $1: the screen, $2: the folder holding bourselo_fingers and picture_check,
# $3: the ready-to-run folder, $4: bourselo_replay, $5 (optional): a folder
# to keep the screenshots in. Exits 77 (skipped) without the tools.
set -u
size=$1
fingers=$(readlink -f "$2/bourselo_fingers")
check=$(readlink -f "$2/picture_check")
game_dir=$(readlink -f "$3")
replay=$(readlink -f "$4")
keep=${5:+$(readlink -f "$5")}
. "$(dirname "$0")/lib/screen.sh"
xvfb_require xdotool import convert

trap xvfb_cleanup EXIT
xvfb_start "$size"
screen_place "${size%x*}" "${size#*x}"
mkdir "$work/game"
ln -s "$game_dir/art" "$work/game/art"
ln -s "$game_dir/sound" "$work/game/sound"
cd "$work/game" || fail "no scratch folder"

shot() {
  import -window root -depth 8 "$work/shot.ppm" 2>/dev/null || fail "no screenshot"
}
# Keeps the screen as $keep/NAME-SIZE.png when a folder was given.
keep_shot() {
  [ -n "$keep" ] && convert "$work/shot.ppm" "$keep/$1-$size.png"
  return 0
}

# Frames at 60 a second; what a line pushes reaches the frame after it.
cat >"$work/plan" <<'PLAN'
30 down 1 320 240
31 up 1
60 down 1 108 221
61 up 1
70 bar 2 10
80 down 1 162 187
100 down 2 209 427
110 up 2
150 mark key_held
220 up 1
240 down 1 484 427
440 mark reset_held
600 up 1
610 down 1 209 440 move 1 600 60 up 1
630 down 1 209 440 up 1
700 end
PLAN

${BOURSELO_EMULATOR:-} "$fingers" --kiosk --record "$work/run.session" --summary "$work/live.txt" --plan "$work/plan" \
  >"$work/marks" 2>"$work/game.log" &
game_pid=$!
xvfb_wait_window "$game_pid" Bourselo || fail "no visible window titled Bourselo"

# wait_mark NAME: until the program says it reached the mark.
wait_mark() {
  within 30 grep -q "mark $1" "$work/marks" || fail "the program never reached $1"
  sleep 0.3
}
wait_mark key_held
shows b_selected 136 151 000000 || fail "B held does not show its pressed picture ($(cat "$work/match")%)"
keep_shot key-held
wait_mark reset_held
shows button_reset_down 385 393 000000 --part 0,0,199,60 \
  || fail "RESET SCORES held does not show its pressed picture ($(cat "$work/match")%)"
keep_shot reset-held
game_ended 100 || fail "the program did not end after its plan"
[ "$status" = 0 ] || fail "exit status $status"

grep -q ' T' "$work/run.session" || fail "the recording holds no touch"
grep -q ' L' "$work/run.session" && fail "a touch was taken for the mouse as well"
# Eight fingers came down, one of them on OK while the first was down;
# on a screen with bars the one on the bar is not a press either.
touches=$(grep -o ' T' "$work/run.session" | wc -l)
want=$((off_x > 10 ? 6 : 7))
[ "$touches" = "$want" ] || fail "$touches touches recorded, not $want"
# Name entry is left once, by the tap on OK shorter than a frame, where it
# came down though the finger before it lifted on RESET SCORES; the second
# finger on OK did nothing, nor did the tap that slid off OK before the
# next frame, and the lowest row of A's face typed the letter that let OK
# show.
left=$(awk '/state 5 name entry exit/ { print $1 }' "$work/live.txt")
[ "$(echo "$left" | wc -w)" = 1 ] || fail "name entry was left $(echo "$left" | wc -w) times: $(cat "$work/live.txt")"
[ "$left" -gt 630 ] && [ "$left" -lt 640 ] || fail "name entry was left at frame $left, not just after 630"

${BOURSELO_EMULATOR:-} "$replay" "$work/run.session" --game "$game_dir" >"$work/replayed.txt" 2>"$work/replay.log" \
  || fail "the replay failed: $(cat "$work/replay.log")"
if ! diff -u "$work/live.txt" "$work/replayed.txt"; then
  fail "the headless replay tells another story than the real run (above: - real, + replay)"
fi
echo "PASS: $size, name entry left at frame $left, $touches touches"
