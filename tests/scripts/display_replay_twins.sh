#!/usr/bin/env bash
# Records a session on the real program under a virtual X screen, driven by
# xdotool touches, clicks and keys from the attract loop through name entry,
# character select and the lesson into a trading day, and checks that its
# headless replay tells the same story: the same screen states and trades at
# the same frames and the same back buffer every 25 frames. A touch that
# comes too early or late only shortens the walk: the twins still agree.
# $1: the folder holding bourselo_watched, $2: the ready-to-run folder,
# $3: bourselo_replay. Exits 77 (skipped) without the tools.
set -u

watched=$1/bourselo_watched
game_dir=$2
replay=$3
. "$(dirname "$0")/lib/screen.sh"
xvfb_require xdotool

trap xvfb_cleanup EXIT

xvfb_start
# A scratch copy of the folder, so the tables it writes stay out of it.
mkdir "$work/game"
ln -s "$game_dir/art" "$work/game/art"
ln -s "$game_dir/sound" "$work/game/sound"
cd "$work/game" || fail "no scratch folder"

${BOURSELO_EMULATOR:-} "$watched" --record "$work/run.session" --summary "$work/live.txt" --hash-every 25 \
  >"$work/game.log" 2>&1 &
game_pid=$!
xvfb_wait_window "$game_pid" Bourselo || fail "no visible window titled Bourselo"

# The picture is 1.5 screen pixels a pixel between bars of 160 columns.
at() {
  echo "$((160 + $1 * 3 / 2)) $(($2 * 3 / 2))"
}
# Once the frames run: a touch to start, a name typed on the keyboard and
# confirmed with OK, the toad and OK, the lesson skipped; in the trading day
# (its buttons read from its 20th frame on) Greedy Gold, buy and sell, a
# right click, keys, and Escape.
sleep 0.5
# Each step, then the pause it needs before the next.
while read -r what x y pause; do
  case $what in
    touch) xdotool mousemove $(at "$x" "$y") click 1 ;;
    key) xdotool key "$x" ;;
  esac
  sleep "$pause"
done <<'STEPS'
touch 320 240 0.6
key a - 0.3
key b - 0.3
touch 214 412 0.6
touch 479 67 0.4
touch 278 381 0.8
touch 540 32 1.2
touch 191 382 0.4
touch 565 347 0.8
STEPS
xdotool mousemove $(at 565 415) click 1 mousemove $(at 300 100) click 3
sleep 0.4
xdotool key a key b mousemove $(at 400 300)
sleep 0.4
xvfb_escape || fail "the game did not end within 5 s of Escape"
[ "$status" = 0 ] || fail "exit status $status"
[ -s "$work/live.txt" ] || fail "the real program wrote no summary"
grep -q ' L' "$work/run.session" || fail "the recording holds no touch"

${BOURSELO_EMULATOR:-} "$replay" "$work/run.session" --game "$game_dir" --hash-every 25 >"$work/replayed.txt" 2>"$work/replay.log" \
  || fail "the replay failed: $(cat "$work/replay.log")"
if ! diff -u "$work/live.txt" "$work/replayed.txt"; then
  fail "the headless replay tells another story than the real run (above: - real, + replay)"
fi
sed 's/^/  /' "$work/live.txt"
echo "PASS: $(wc -l <"$work/live.txt") summary lines agree, $(grep -c hash "$work/live.txt") hashes"
