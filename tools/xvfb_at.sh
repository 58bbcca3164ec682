#!/usr/bin/env bash
# Runs a command on a private Xvfb screen of the given size, then stops the
# server. Usage: xvfb_at.sh WIDTHxHEIGHT command [args...]
set -euo pipefail
size=$1
shift
tmp=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$tmp/display" >"$tmp/log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$tmp"' EXIT
for _ in $(seq 50); do
  [ -s "$tmp/display" ] && break
  sleep 0.1
done
[ -s "$tmp/display" ] || { echo "Xvfb did not start: $(cat "$tmp/log")" >&2; exit 1; }
# XVFB_PID lets a probe read the server's own processor time.
XVFB_PID=$xvfb DISPLAY=":$(head -n1 "$tmp/display")" SDL_VIDEODRIVER=x11 "$@"
