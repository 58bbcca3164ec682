#!/usr/bin/env bash
# The replayer's own behaviour: it refuses a damaged session and a wrong
# script with the line named, refuses a session that asks for more than it
# holds and a path that is no file before running a frame, fails an
# authoring whose wait never ends, leaves no file in the folder it was
# started from, replays an authored session to the summary its authoring
# run printed, and says how far a long replay got on stderr only.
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
${BOURSELO_EMULATOR:-} "$replay" damaged.session --game "$game" >out.txt 2>err.txt
check "a damaged session is refused" '[ $? = 2 ] && grep -q "line 3" err.txt && [ ! -s out.txt ]'

printf 'bourselo-session 1\nend 100000000\n' >claims.session
${BOURSELO_EMULATOR:-} "$replay" claims.session --game "$game" >out.txt 2>err.txt
check "10^8 frames in 33 bytes are refused" '[ $? = 2 ] && grep -q "line 2: more frames" err.txt && [ ! -s out.txt ]'
# A close request in its first frame keeps the run short.
printf 'bourselo-session 1\n1 X\nend 60000\n' >claims.session
${BOURSELO_EMULATOR:-} "$replay" claims.session --game "$game" --frames 60 --progress 0 >out.txt 2>err.txt
check "--frames lets a trusted session run no further" '[ $? = 2 ] && grep -q "line 3: more frames" err.txt'
${BOURSELO_EMULATOR:-} "$replay" claims.session --game "$game" --frames 60000 >out.txt 2>err.txt
check "--frames lets a trusted session run longer" '[ $? = 0 ] && grep -q "window closed" out.txt && [ ! -s err.txt ]'

for i in $(seq 1 20); do echo "$i t0*1000000"; done | sed '1i bourselo-session 1' >still.session
${BOURSELO_EMULATOR:-} "$replay" still.session --game "$game" >out.txt 2>err.txt
check "a clock that never moves is refused" '[ $? = 2 ] && grep -q "line 18: more clock readings" err.txt && [ ! -s out.txt ]'

mkfifo fifo.session
# A reader that blocks is killed, so the check fails instead of hanging.
timeout 20 ${BOURSELO_EMULATOR:-} "$replay" fifo.session --game "$game" >out.txt 2>err.txt
check "a FIFO is refused at once" '[ $? = 2 ] && grep -q "fifo.session: line 0: not a regular file" err.txt'
rm -f claims.session still.session fifo.session

# A folder without art once played as "window closed", status 0, and got
# default tables written into it: a replay and an authoring are refused,
# and nothing is made, in it or beside it.
mkdir bare
printf 'bourselo-session 1\nend 10\n' >short.session
printf 'seed 7\nwait 5\n' >short.script
for run in "short.session" "--author short.script new.session"; do
  # shellcheck disable=SC2086
  ${BOURSELO_EMULATOR:-} "$replay" $run --dir bare --pictures bare/pictures >out.txt 2>err.txt
  status=$?
  check "--dir on a folder without art is refused: $run" \
    '[ $status = 2 ] && [ "$(grep -c . err.txt)" = 1 ] && grep -q "bare: no art folder" err.txt && [ ! -s out.txt ] && [ -z "$(ls -A bare)" ] && [ ! -e new.session ]'
done
rmdir bare
rm short.session short.script

printf 'wait 5\njump 3\n' >bad.script
${BOURSELO_EMULATOR:-} "$replay" --author bad.script bad.session --game "$game" >out.txt 2>err.txt
check "an unknown command is named" '[ $? = 2 ] && grep -q "bad.script:2" err.txt'

printf 'seed 7\nuntil how_to_play_exit 30\n' >never.script
${BOURSELO_EMULATOR:-} "$replay" --author never.script never.session --game "$game" >out.txt 2>err.txt
status=$?
check "an until that runs out fails the authoring" '[ $status = 1 ] && grep -q "never.script: line 2" err.txt'

printf 'seed 7\nsounds\nwait 40\nhash\ntouch 320 240\nwait 10\nkey q\n' >good.script
${BOURSELO_EMULATOR:-} "$replay" --author good.script good.session --game "$game" >authored.txt 2>err.txt
check "a script authors a session" '[ $? = 0 ] && [ -s good.session ] && [ ! -s err.txt ]'
${BOURSELO_EMULATOR:-} "$replay" good.session --game "$game" >replayed.txt 2>err.txt
check "its replay prints what its authoring printed" 'diff -u authored.txt replayed.txt && [ ! -s err.txt ]'
${BOURSELO_EMULATOR:-} "$replay" good.session --game "$game" --progress 20 >progress.txt 2>err.txt
check "progress goes to stderr, every 20 frames here" \
  'diff -u replayed.txt progress.txt && [ "$(cat err.txt)" = "bourselo_replay: good.session: frame 20 of 51
bourselo_replay: good.session: frame 40 of 51" ]'
rm -f progress.txt
check "the hash asked for is in the summary" 'grep -q "^    41  hash [0-9a-f]\{16\}$" replayed.txt'
check "nothing but the test's own files is left" \
  '[ "$(ls | sort | tr "\n" " ")" = "authored.txt bad.script damaged.session err.txt good.script good.session never.script never.session out.txt replayed.txt " ]'

# The progress lines of the 51-frame session, exactly: a frame that ends
# the session is the summary's to tell, not a progress line's.
while IFS='|' read -r step want; do
  ${BOURSELO_EMULATOR:-} "$replay" good.session --game "$game" --progress "$step" >progress.txt 2>err.txt
  got=$(sed 's/^bourselo_replay: good.session: frame \([0-9]*\) of 51$/\1/' err.txt | paste -sd' ')
  check "--progress $step says frames '${want}'" '[ "$got" = "$want" ] && diff -q replayed.txt progress.txt >/dev/null'
  [ "$got" = "$want" ] || echo "  stderr said frames '$got'"
done <<'CASES'
17|17 34
50|50
51|
0|
CASES
rm -f progress.txt
[ "$failures" = 0 ] && echo PASS || { echo "$failures checks failed"; exit 1; }
