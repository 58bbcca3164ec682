#!/usr/bin/env bash
# A whole kiosk cycle on a virtual X screen, played the way a child plays
# it: real pointer and key events from xdotool, and screenshots compared
# with the art each screen must show. The program runs in a fresh copy of
# the ready-to-run folder and records its session; the logo, the game name,
# a touch that opens name entry, a name typed on the on-screen keys and the
# keyboard, the toad picked, the how-to-play pages skipped, a trading day
# with a buy and a sell, the tally, the new entry blinking in the one-day
# table and its file, Escape ending the program with status 0. Then the
# session replays headlessly: the replay must leave the same three tables,
# give the row the live run left, and (with a watched program, which writes
# its own summary) print the very same summary.
# $1: WIDTHxHEIGHT of the screen, $2: the ready-to-run folder, $3: the
# folder holding picture_check, $4: bourselo_replay, $5 (optional): a
# watched program to run instead of the folder's own.
# Exits 77 (skipped) without Xvfb, xdotool or ImageMagick.
set -u

size=$1
game_dir=$2
check=$3/picture_check
replay=$4
watched=${5:-}
name=SAMI
. "$(dirname "$0")/lib/screen.sh"
xvfb_require xdotool import convert

trap xvfb_cleanup EXIT

fail_prefix="FAIL ($size):"
fail_context() {
  fail_log game "$work/game.log"
  fail_shot "bourselo_day_$size"
}

step() {
  echo "$(date +%T) $*"
}

xvfb_start "$size"
screen_w=${size%x*}
screen_h=${size#*x}
screen_place "$screen_w" "$screen_h"

# Fresh copies of the ready-to-run folder, less any tables a run by hand
# left there: one to play in, one for the replay to start from the same files.
fresh_copy() {
  # Only the program and its files: other tests run the game in that folder
  # at the same time, and its tables come and go under a copy of it all.
  mkdir "$1" && cp -r "$game_dir/bourselo" "$game_dir/art" "$game_dir/sound" "$1/" \
    || fail "the ready-to-run folder can't be copied"
}
fresh_copy "$work/game"
fresh_copy "$work/replayed"

shot() {
  import -window root -depth 8 "$work/shot.ppm" 2>/dev/null || fail "no screenshot"
}

cd "$work/game" || fail "no scratch folder"
if [ -n "$watched" ]; then
  ${BOURSELO_EMULATOR:-} "$watched" --record "$work/run.session" --summary "$work/live.txt" >"$work/game.log" 2>&1 &
else
  ${BOURSELO_EMULATOR:-} ./bourselo --record "$work/run.session" >"$work/game.log" 2>&1 &
fi
game_pid=$!
xvfb_wait_window "$game_pid" Bourselo || fail "no visible window titled Bourselo"
xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"

step "logo and game name"
# The touch-to-start picture blinks over the middle; the rest must be the art.
wait_shows 3 vexo 0 0 000000 --part 0,0,640,150
shows vexo 0 0 000000 --part 0,433,640,47 || fail "the logo's foot is not shown ($(cat "$work/match")%)"
${BOURSELO_EMULATOR:-} "$check" "$work/shot.ppm" --bars >"$work/match" || fail "the bars beside the picture: $(cat "$work/match")"
wait_shows 6 gamename 0 0 000000 --part 0,0,640,150

step "a touch opens name entry"
touch 320 240
wait_shows 5 bg_login 0 0 000000 --part 0,0,640,80
shows a_off 81 151 000000 || fail "the on-screen A key is not shown"
shows login_ok 156 393 000000 --min 50 && fail "OK shows before a name is typed"

step "typing $name"
touch 552 260   # S
touch 108 187   # A
touch 240 260   # M
sleep 0.3
press i
wait_shows 3 login_ok 156 393 000000
# The name is drawn in yellow where the background had none.
shows bg_login 0 0 000000 --part 223,96,150,30 --min 99.5 && fail "no name is drawn in the text box"
touch 209 427   # OK

step "the toad"
wait_shows 5 menu_select_character 203 182 000000
touch 474 82
wait_shows 3 menu_toad_big 197 143 00FF00
shows menu_toad_on 415 22 000000 || fail "the toad's button is not latched"
shows menu_ok_up 223 363 000000 || fail "no OK under the toad"
touch 273 396

step "how to play, skipped"
wait_shows 5 desc_stocks 115 114 000000
touch 535 47

step "the trading day"
wait_shows 5 bg 0 0 00FF00 --part 0,120,480,210 --min 80
shows toad 492 139 00FF00 || fail "the toad's portrait is not shown"
sleep 1   # buttons are read from the day's 20th frame
touch 186 397   # Greedy Gold
# The buy and sell buttons flash: either look will do.
shows_buy() { shows buy 494 330 00FF00 || shows buy_glow 494 330 FFFFFF; }
shows_sell() { shows sell 494 395 00FF00 || shows sell_glow 494 395 FFFFFF; }
within 3 shows_buy || fail "no buy button after picking Greedy Gold"
touch 560 362
wait_shows 3 gold_certificate 20 345 00FF00
sleep 2
within 1 shows_sell || fail "no sell button while shares are held"
touch 560 430
# The balloon shows for 30 frames, about a second.
balloon=""
shows_balloon() {
  if shows profit_balloon 100 85 FFFFFF; then balloon=profit; return 0; fi
  shows loss_balloon 100 85 FFFFFF && balloon=loss
}
within 2 shows_balloon || fail "no balloon after the sale"
shows gold_certificate 20 345 00FF00 --min 50 && fail "the certificate stays after the sale"
step "sold at a $balloon; the day runs out"

wait_shows 80 final_score 0 0 FF0100 --part 0,0,640,160
step "the tally"
# The new score blinks in the one-day table once the tally has counted up.
wait_shows 20 best_traders_bg 0 0 000000 --part 0,0,640,130 --min 80
wait_shows 3 high_score 10 10 00FF00

row=""
names=""
for r in $(seq 0 19); do
  entry=$(dd if=hs_oneday_highs.txt bs=1 skip=$((r * 32)) count=11 2>/dev/null | tr -d '\0')
  names="$names${names:+,}$entry"
  [ "$entry" = "$name" ] && { row=$r; break; }
done
[ -n "$row" ] || fail "$name is not in hs_oneday_highs.txt (it holds $names)"
[ "$(stat -c %s hs_oneday_highs.txt)" = 640 ] || fail "hs_oneday_highs.txt is not 640 bytes"
score=$(dd if=hs_oneday_highs.txt bs=1 skip=$((row * 32 + 11)) count=17 2>/dev/null | tr -d '\0')
step "$name at row $row of the one-day table with $score"

xvfb_escape || fail "the game did not end within 5 s of Escape"
[ "$status" = 0 ] || fail "exit status $status after Escape"

step "the headless replay"
${BOURSELO_EMULATOR:-} "$replay" "$work/run.session" --dir "$work/replayed" >"$work/replayed.txt" 2>"$work/replay.log" \
  || fail "the replay failed: $(cat "$work/replay.log")"
grep -q diverged "$work/replayed.txt" && fail "the replay diverged: $(grep diverged "$work/replayed.txt")"
grep -qF "table one-day: row $row gained: $name $score" "$work/replayed.txt" \
  || fail "the replay does not give $name row $row with $score: $(cat "$work/replayed.txt")"
for t in hs_oneday_highs.txt hs_div_highs.txt hs_bigprofit_highs.txt; do
  cmp -s "$t" "$work/replayed/$t" || fail "the replay left another $t than the real run"
done
if [ -n "$watched" ] && ! diff -u "$work/live.txt" "$work/replayed.txt"; then
  fail "the replay tells another story than the real run (above: - real, + replay)"
fi
echo "PASS ($size): $(grep -c state "$work/replayed.txt") screen states replayed alike, $name at row $row"
