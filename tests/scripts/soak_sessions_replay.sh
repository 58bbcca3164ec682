#!/usr/bin/env bash
# A soak's session must replay its run exactly, or a fault it keeps would not
# replay. A short clean soak keeps its session: the sanitized replay of it
# must count the same frames in every screen and the same table writes, and
# the headless replayer must play it to the same last frame without
# diverging. Then a soak with a fault planted in one frame must report it,
# keep its session up to that very frame, and replay to it.
# $1: bourselo_soak, $2: bourselo_replay, $3: the ready-to-run folder.
set -u
soak=$1
replay=$2
game=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/lib/fail.sh"

# replays_to SESSION FRAME: bourselo_replay plays it to FRAME, alike.
replays_to() {
  ${BOURSELO_EMULATOR:-} "$replay" "$1" --game "$game" >"$work/summary.txt" 2>&1 \
    || fail "bourselo_replay failed: $(cat "$work/summary.txt")"
  grep -q diverged "$work/summary.txt" && fail "$(grep diverged "$work/summary.txt")"
  tail -n1 "$work/summary.txt" | grep -q "^end after frame $2:" \
    || fail "bourselo_replay of $1 ended otherwise: $(tail -n1 "$work/summary.txt")"
}

${BOURSELO_EMULATOR:-} "$soak" --frames 6000 --seed 5 --game "$game" --session "$work/run.session" --keep 1 >"$work/live.txt" \
  || fail "the soak itself failed: $(cat "$work/live.txt")"
${BOURSELO_EMULATOR:-} "$soak" --replay "$work/run.session" --game "$game" >"$work/again.txt" \
  || fail "the sanitized replay failed"
# The first lines name the seed and the input given; the rest must agree.
if ! diff -u <(grep -E '^  ' "$work/live.txt") <(grep -E '^  ' "$work/again.txt"); then
  fail "the replay of the soak's session counted otherwise (above: - soak, + replay)"
fi
replays_to "$work/run.session" 6000

# In braces, so the shell's own word on the abort stays out of the log.
{ "$soak" --frames 6000 --seed 5 --game "$game" --session "$work/fault.session" --fault-at 2500 \
  >/dev/null 2>"$work/fault.txt"; } 2>/dev/null && fail "a planted fault went unreported"
# Whichever sanitizer sees the stray store first reports it.
grep -qE "AddressSanitizer: heap-buffer-overflow|runtime error: store" "$work/fault.txt" \
  || fail "no sanitizer report for the planted fault: $(head -5 "$work/fault.txt")"
grep -q "the session is kept" "$work/fault.txt" || fail "the soak did not say where its session is"
[ "$(tail -n1 "$work/fault.session")" = "end 2500" ] \
  || fail "the kept session does not end at the fault's frame: $(tail -n1 "$work/fault.session")"
replays_to "$work/fault.session" 2500
echo "PASS: $(grep -c '^  ' "$work/live.txt") lines of the soak's account replayed alike; a planted fault kept its session"
