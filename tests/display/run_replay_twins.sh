#!/usr/bin/env bash
# Records a session on the real program under a virtual X screen, driven by
# xdotool touches, clicks and keys, and checks that its headless replay
# tells the same story: the same screen states at the same frames and the
# same back buffer every 25 frames.
# $1: the folder holding bourselo_watched, $2: the ready-to-run folder,
# $3: bourselo_replay. Exits 77 (skipped) without the tools.
set -u

watched=$1/bourselo_watched
game_dir=$2
replay=$3
. "$(dirname "$0")/xvfb.sh"
xvfb_require xdotool

game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null
  xvfb_stop
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  [ -s "$work/game.log" ] && sed 's/^/  game: /' "$work/game.log"
  exit 1
}

xvfb_start
# A scratch copy of the folder, so the tables it writes stay out of it.
mkdir "$work/game"
ln -s "$game_dir/art" "$work/game/art"
ln -s "$game_dir/sound" "$work/game/sound"
cd "$work/game" || fail "no scratch folder"

"$watched" --record "$work/run.session" --summary "$work/live.txt" --hash-every 25 \
  >"$work/game.log" 2>&1 &
game_pid=$!
xvfb_wait_window "$game_pid" Bourselo || fail "no visible window titled Bourselo"

# Touches across the picture, a right click, a few keys, then Escape.
xdotool mousemove 640 360 click 1
sleep 0.3
xdotool mousemove 300 200 click 1 mousemove 900 500 click 3
sleep 0.3
xdotool key a key b mousemove 700 300
sleep 0.5
xdotool key Escape
for _ in $(seq 50); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end within 5 s of Escape"
wait "$game_pid"
status=$?
game_pid=""
[ "$status" = 0 ] || fail "exit status $status"
[ -s "$work/live.txt" ] || fail "the real program wrote no summary"
grep -q ' L' "$work/run.session" || fail "the recording holds no touch"

"$replay" "$work/run.session" --game "$game_dir" --hash-every 25 >"$work/replayed.txt" 2>"$work/replay.log" \
  || fail "the replay failed: $(cat "$work/replay.log")"
if ! diff -u "$work/live.txt" "$work/replayed.txt"; then
  fail "the headless replay tells another story than the real run (above: - real, + replay)"
fi
echo "PASS: $(wc -l <"$work/live.txt") summary lines agree, $(grep -c hash "$work/live.txt") hashes"
