#!/usr/bin/env bash
# Regenerates stored sessions and their summaries on purpose, after a change
# in behaviour that is meant: each NAME.script in tests/replay/sessions/ is
# played into NAME.session on the headless game, and the session's replay
# into NAME.summary. A session recorded on the real program (no script beside
# it) keeps its recording; only its summary is rewritten.
#   tools/replay_regenerate.sh [-s] [NAME...]   (all when none is named)
# -s keeps every stored session as it is and rewrites only the summaries
# (after a change in what the summary says, not in what the game does).
# Run it after a build in build/ (or BUILD=folder).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
here=$top/tests/replay
build=${BUILD:-$top/build}
replay=$build/replay/bourselo_replay
game=$build/game
[ -x "$replay" ] || { echo "no $replay: build first" >&2; exit 1; }
keep=0
if [ "${1:-}" = -s ]; then
  keep=1
  shift
fi
names=("$@")
if [ ${#names[@]} = 0 ]; then
  for f in "$here"/sessions/*.script "$here"/sessions/*.session; do
    [ -e "$f" ] || continue
    n=$(basename "${f%.*}")
    [[ " ${names[*]} " == *" $n "* ]] || names+=("$n")
  done
fi
for n in "${names[@]}"; do
  base=$here/sessions/$n
  if [ "$keep" = 0 ] && [ -f "$base.script" ]; then
    "$replay" --author "$base.script" "$base.session" --game "$game" >/dev/null
  fi
  "$replay" "$base.session" --game "$game" >"$base.summary"
  echo "$n: $(wc -l <"$base.summary") summary lines, $(wc -c <"$base.session") bytes of session"
done
