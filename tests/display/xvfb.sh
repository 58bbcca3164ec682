# Sourced by the display tests: skips (77) without the tools named, starts a
# private Xvfb (1280 x 720, or the WIDTHxHEIGHT given to xvfb_start) on a
# free display and exports DISPLAY; the caller's
# cleanup must call xvfb_stop. Sets $work to a scratch folder.
xvfb_require() {
  local tool
  for tool in Xvfb "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "skipped: $tool is not installed"
      exit 77
    fi
  done
}

xvfb_start() {
  local size=${1:-1280x720}
  work=$(mktemp -d)
  # Xvfb picks a free display itself and writes its number to fd 3.
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  if [ ! -s "$work/display" ]; then
    echo "FAIL: Xvfb did not start: $(cat "$work/xvfb.log")"
    exit 1
  fi
  export DISPLAY=":$(head -n1 "$work/display")"
}

xvfb_stop() {
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  [ -n "${work:-}" ] && rm -rf "$work"
}

# Waits up to 10 s for the visible window titled $2 of the program $1 and
# sets $wid; 1 when the program ended first or no window showed.
xvfb_wait_window() {
  wid=""
  for _ in $(seq 100); do
    wid=$(xdotool search --onlyvisible --name "^$2\$" 2>/dev/null | head -n1)
    [ -n "$wid" ] && return 0
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# The program a test runs, $game_pid: xvfb_cleanup (for the EXIT trap) kills
# it if it still runs and stops the server.
game_pid=""
xvfb_cleanup() {
  [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null
  xvfb_stop
}

# Presses Escape and waits up to 5 s for $game_pid to end, leaving its exit
# status in $status; 1 when it still runs.
xvfb_escape() {
  xdotool key Escape
  for _ in $(seq 50); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$game_pid" 2>/dev/null && return 1
  wait "$game_pid"
  status=$?
  game_pid=""
}
