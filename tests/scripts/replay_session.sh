#!/usr/bin/env bash
# Replays one stored session and compares its summary with the stored one
# beside it (NAME.session, NAME.summary); prints the difference on failure.
# $1: bourselo_replay, $2: the session, $3: the ready-to-run folder.
set -u
replay=$1
session=$2
game=$3
stored=${session%.session}.summary
[ -f "$stored" ] || { echo "FAIL: no stored summary $stored"; exit 1; }
got=$(mktemp)
trap 'rm -f "$got"' EXIT
${BOURSELO_EMULATOR:-} "$replay" "$session" --game "$game" >"$got" || { echo "FAIL: the replay failed"; exit 1; }
if ! diff -u "$stored" "$got"; then
  echo "FAIL: $(basename "$session") tells another story (above: - stored, + now)."
  echo "If the change is meant, regenerate it: tools/replay_regenerate.sh $(basename "${session%.session}")"
  exit 1
fi
echo "PASS: $(basename "$session")"
