#!/usr/bin/env bash
# --record with a relative name, given where the operator stands: the game
# moves to its own folder, yet the session lands beside the operator, whole
# (its first and last lines), and none in the game's folder.
# $1: the ready-to-run folder holding the program, art/ and sound/.
set -u

game_dir=$(cd "$1" && pwd) || exit 1
scratch=$(mktemp -d /tmp/bourselo_record_XXXXXX)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/game" "$scratch/operator" "$scratch/operator/sub" || exit 1
cp -r "$game_dir/bourselo" "$game_dir/art" "$game_dir/sound" "$scratch/game/" || exit 1
cd "$scratch/operator" || exit 1
failures=0
. "$(dirname "$0")/lib/fail.sh"

for name in run.session sub/run.session; do
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ${BOURSELO_EMULATOR:-} "$scratch/game/bourselo" --record "$name" \
    >"$scratch/out" 2>"$scratch/err" &
  pid=$!
  # The file is made before the first frame, wherever it lands; a moment
  # later the game runs frames and a SIGTERM ends it as it would a kiosk.
  for _ in $(seq 100); do
    [ -n "$(find "$scratch" -name '*.session')" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  sleep 1
  kill -TERM "$pid" 2>/dev/null
  wait "$pid"
  status=$?
  problem=""
  if [ "$status" != 0 ]; then
    problem="status $status"
  elif [ ! -f "$scratch/operator/$name" ]; then
    problem="no $name where the operator stands ($(cd "$scratch" && find . -name '*.session'))"
  elif [ "$(head -n1 "$scratch/operator/$name")" != "bourselo-session 1" ] \
    || ! tail -n1 "$scratch/operator/$name" | grep -q '^end [0-9]'; then
    problem="$name is not a whole session"
  elif [ -n "$(find "$scratch/game" -name '*.session')" ]; then
    problem="a session in the game's folder"
  fi
  case_result "--record $name lands where the operator stands" "$problem" "$scratch/err"
  find "$scratch" -name '*.session' -delete
done
cases_end
