#!/usr/bin/env bash
# The private X server that every display script starts (tools/xvfb.sh)
# keeps a client that connects just as the last one leaves. An X server
# left to start over when its last client goes drops a connection made in
# that same moment, and the game then finds no display at all; on a loaded
# machine a probe or an xdotool leaving right before the game starts is
# enough. The moment is made here on purpose: the server is stopped while
# its one client leaves and the next one connects.
# Exits 77 (skipped) without the tools.
set -u
. "$(dirname "$0")/lib/screen.sh"
xvfb_require xdotool xdpyinfo

holder=""
trap '[ -n "$holder" ] && kill "$holder" 2>/dev/null; xvfb_cleanup' EXIT
fail_context() {
  fail_log xdpyinfo "$work/xdpyinfo.err"
  fail_log Xvfb "$work/xvfb.log" 5
}

# has_socket PID: the process has opened its connection.
has_socket() {
  ls -l "/proc/$1/fd" 2>/dev/null | grep -q 'socket:'
}

xvfb_start 640x480
for round in 1 2 3; do
  # The one client: it has had its answer once it prints the pointer, in
  # a file of the round's own (an earlier round's words would do before
  # this one even started).
  xdotool getmouselocation sleep 60 >"$work/holder.$round" 2>&1 &
  holder=$!
  within 10 grep -q 'x:' "$work/holder.$round" || fail "round $round: xdotool never reached the server"
  kill -STOP "$xvfb_pid"
  kill "$holder"
  wait "$holder" 2>/dev/null
  holder=""
  xdpyinfo >/dev/null 2>"$work/xdpyinfo.err" &
  probe=$!
  within 10 has_socket "$probe" || { kill -CONT "$xvfb_pid"; fail "round $round: xdpyinfo never connected"; }
  sleep 0.1
  kill -CONT "$xvfb_pid"
  wait "$probe" || fail "round $round: the server dropped the client that came as the last one left"
done
echo "PASS: three clients kept that came as the last one left"
