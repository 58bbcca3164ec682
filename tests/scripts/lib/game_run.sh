# Sourced by the kiosk tests: runs the game on SDL's dummy video and sound
# drivers, which need neither a display nor a sound card.
# game_run SECONDS COMMAND...: starts it, ends it with SIGTERM after the
# given time as a kiosk's supervisor would, and sets $game_status (the exit
# status), $game_err (what it wrote to stderr) and $game_out. A cross
# build's program starts through $BOURSELO_EMULATOR (tools/arm64.sh), as in
# every script that starts one.
game_run() {
  local seconds=$1
  shift
  local log
  log=$(mktemp -d)
  SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
    ${BOURSELO_EMULATOR:-} "$@" >"$log/out" 2>"$log/err" &
  local pid=$!
  local waited=0
  while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt $((seconds * 10)) ]; do
    sleep 0.1
    waited=$((waited + 1))
  done
  kill -TERM "$pid" 2>/dev/null
  wait "$pid"
  game_status=$?
  game_err=$(cat "$log/err")
  game_out=$(cat "$log/out")
  rm -rf "$log"
}

. "$(dirname "${BASH_SOURCE[0]}")/fail.sh"
fail_context() {
  [ -n "${game_err:-}" ] && printf '%s\n' "$game_err" | sed 's/^/  stderr: /'
}

# Exactly one line on stderr, holding the text given.
expect_one_line() {
  local lines
  lines=$(printf '%s\n' "$game_err" | grep -c .)
  [ "$lines" = 1 ] || fail "$1: $lines lines on stderr, not one"
  printf '%s\n' "$game_err" | grep -qF -- "$2" || fail "$1: stderr does not say '$2'"
}
