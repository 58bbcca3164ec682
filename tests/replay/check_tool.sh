#!/usr/bin/env bash
# The replayer's own behaviour: it refuses a damaged session and a wrong
# script with the line named, fails an authoring whose wait never ends,
# leaves no file in the folder it was started from, and replays an authored
# session to the summary its authoring run printed.
# $1: bourselo_replay, $2: the ready-to-run folder.
set -u
replay=$1
game=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
check() {
  if eval "$2"; then echo "ok   $1"; else echo "FAIL $1"; failures=$((failures + 1)); fi
}

printf 'bourselo-session 1\n5 t1\n3 t1\n' >damaged.session
"$replay" damaged.session --game "$game" >out.txt 2>err.txt
check "a damaged session is refused" '[ $? = 2 ] && grep -q "line 3" err.txt && [ ! -s out.txt ]'

printf 'wait 5\njump 3\n' >bad.script
"$replay" --author bad.script bad.session --game "$game" >out.txt 2>err.txt
check "an unknown command is named" '[ $? = 2 ] && grep -q "bad.script:2" err.txt'

printf 'seed 7\nuntil how_to_play_exit 30\n' >never.script
"$replay" --author never.script never.session --game "$game" >out.txt 2>err.txt
status=$?
check "an until that runs out fails the authoring" '[ $status = 1 ] && grep -q "never.script: line 2" err.txt'

printf 'seed 7\nsounds\nwait 40\nhash\ntouch 320 240\nwait 10\nkey q\n' >good.script
"$replay" --author good.script good.session --game "$game" >authored.txt 2>err.txt
check "a script authors a session" '[ $? = 0 ] && [ -s good.session ] && [ ! -s err.txt ]'
"$replay" good.session --game "$game" >replayed.txt 2>err.txt
check "its replay prints what its authoring printed" 'diff -u authored.txt replayed.txt'
check "the hash asked for is in the summary" 'grep -q "^    41  hash [0-9a-f]\{16\}$" replayed.txt'
check "nothing but the test's own files is left" \
  '[ "$(ls | sort | tr "\n" " ")" = "authored.txt bad.script damaged.session err.txt good.script good.session never.script never.session out.txt replayed.txt " ]'
[ "$failures" = 0 ] && echo PASS || { echo "$failures checks failed"; exit 1; }
