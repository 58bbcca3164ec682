#!/usr/bin/env bash
# The one way a script starts a private Xvfb. Run, it runs a command on a
# screen of the given size and stops the server after it:
#   tools/xvfb.sh WIDTHxHEIGHT command [args...]
# Sourced, it offers xvfb_server_start and xvfb_server_stop.
#
# Other X servers come and go beside ours on a test machine: other Xvfbs,
# and the Xwayland that every Cage starts on the lowest display number it
# finds free. So the server picks its own number (-displayfd): it takes a
# number only by binding that display's abstract socket, the one clients
# try first, and writes it once it answers. No probe client is needed
# after that, and no fixed sleep: a loaded machine gets the time it needs,
# and a server that dies says why.

# xvfb_server_start WIDTHxHEIGHT FOLDER: starts Xvfb, its log and display
# file in FOLDER, waits up to $XVFB_WAIT seconds (30) for it to answer, and
# exports DISPLAY; $xvfb_pid is the server. 1 after one line on stderr when
# it did not come up.
xvfb_server_start() {
  local size=$1 dir=$2
  rm -f "$dir/xvfb.display"
  # -noreset: left to itself an X server starts over whenever its last
  # client leaves, and drops a client that connected in that same moment.
  # On a loaded machine that is the game, started right after a probe or
  # another run left: it then finds no display at all.
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset \
    3>"$dir/xvfb.display" >"$dir/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local until=$((SECONDS + ${XVFB_WAIT:-30}))
  while [ ! -s "$dir/xvfb.display" ]; do
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
      wait "$xvfb_pid" 2>/dev/null || true
      echo "Xvfb ended before it answered: $(tail -n3 "$dir/xvfb.log" | tr '\n' ' ')" >&2
      xvfb_pid=""
      return 1
    fi
    if ((SECONDS > until)); then
      echo "Xvfb did not answer within ${XVFB_WAIT:-30} s" >&2
      xvfb_server_stop
      return 1
    fi
    sleep 0.05
  done
  export DISPLAY=":$(head -n1 "$dir/xvfb.display")"
}

xvfb_server_stop() {
  [ -n "${xvfb_pid:-}" ] || return 0
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  [ $# -ge 2 ] || { echo "usage: tools/xvfb.sh WIDTHxHEIGHT command [args...]" >&2; exit 2; }
  size=$1
  shift
  xvfb_tmp=$(mktemp -d)
  trap 'xvfb_server_stop; rm -rf "$xvfb_tmp"' EXIT
  xvfb_server_start "$size" "$xvfb_tmp" || exit 1
  # XVFB_PID lets a probe read the server's own processor time.
  XVFB_PID=$xvfb_pid SDL_VIDEODRIVER=x11 "$@"
fi
