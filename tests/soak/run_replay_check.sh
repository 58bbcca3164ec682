#!/usr/bin/env bash
# A soak's session must replay its run exactly, or a fault it keeps would not
# replay: a short soak keeps its session, the sanitized replay of it must
# count the same frames in every screen and the same table writes, and the
# headless replayer must play it to the same last frame without diverging.
# $1: bourselo_soak, $2: bourselo_replay, $3: the ready-to-run folder.
set -u
soak=$1
replay=$2
game=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$soak" --frames 6000 --seed 5 --game "$game" --session "$work/run.session" --keep 1 >"$work/live.txt" \
  || { echo "FAIL: the soak itself failed"; cat "$work/live.txt"; exit 1; }
"$soak" --replay "$work/run.session" --game "$game" >"$work/again.txt" \
  || { echo "FAIL: the sanitized replay failed"; exit 1; }
# The first lines name the seed and the input given; the rest must agree.
if ! diff -u <(grep -E '^  ' "$work/live.txt") <(grep -E '^  ' "$work/again.txt"); then
  echo "FAIL: the replay of the soak's session counted otherwise (above: - soak, + replay)"
  exit 1
fi
"$replay" "$work/run.session" --game "$game" >"$work/summary.txt" 2>&1 \
  || { echo "FAIL: bourselo_replay failed: $(cat "$work/summary.txt")"; exit 1; }
grep -q diverged "$work/summary.txt" && { echo "FAIL: $(grep diverged "$work/summary.txt")"; exit 1; }
tail -n1 "$work/summary.txt" | grep -q '^end after frame 6000:' \
  || { echo "FAIL: bourselo_replay ended otherwise: $(tail -n1 "$work/summary.txt")"; exit 1; }
echo "PASS: $(grep -c '^  ' "$work/live.txt") lines of the soak's account replayed alike"
