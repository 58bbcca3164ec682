#!/usr/bin/env bash
# Presses keys and moves and clicks the pointer on a virtual X screen of
# 1280 x 720 and checks what the SDL twin reads: the key codes the game
# knows, a byte for keys it doesn't (Shift, Tab), nothing without the focus,
# and pointer and press positions on the 640 x 480 picture that sits between
# two bars of 160 columns, at 1.5 screen pixels per picture pixel; presses on
# the bars are dropped. Touches pushed as SDL delivers them, one finger at
# a time.
# $1: the folder holding input_probe. Exits 77 (skipped) without the tools.
set -u

probe=$1/input_probe
. "$(dirname "$0")/lib/screen.sh"
xvfb_require xdotool

cleanup() {
  [ -n "${PROBE_PID:-}" ] && kill -KILL "$PROBE_PID" 2>/dev/null
  xvfb_stop
}
trap cleanup EXIT

failures=0
xvfb_start

coproc PROBE { ${BOURSELO_EMULATOR:-} "$probe" 2>"$work/probe.log"; }
read -r -t 5 first <&"${PROBE[0]}" || first=""
[ "$first" = ready ] || { echo "FAIL: the probe did not start: $(cat "$work/probe.log")"; exit 1; }

ask() {
  echo "$1" >&"${PROBE[1]}"
  local reply=""
  read -r -t 5 reply <&"${PROBE[0]}"
  echo "$reply"
}

expect() {
  local what=$1 question=$2 want=$3 got
  got=$(ask "$question")
  if [ "$got" = "$want" ]; then
    echo "ok   $what: $got"
  else
    echo "FAIL $what: got '$got', want '$want'"
    failures=$((failures + 1))
  fi
}

wid=$(xdotool search --onlyvisible --name '^Bourselo probe$' | head -n1)
[ -n "$wid" ] || { echo "FAIL: no probe window"; exit 1; }
xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"

expect "no key" keys none
xdotool keydown a
expect "A" keys 30
xdotool keydown Escape
expect "A and Escape" keys "1 30"
xdotool keyup a keyup Escape
for pair in "Shift_L 42" "Tab 15" "F11 87" "KP_Add 78" "equal 13" "Up 200" \
            "Left 203" "Right 205" "Down 208" "Return 28" "BackSpace 14" \
            "space 57" "0 11" "9 10" "q 16" "z 44"; do
  set -- $pair
  xdotool keydown "$1"
  expect "key $1" keys "$2"
  xdotool keyup "$1"
done
# A key without a code of its own still sets a byte, the spare one.
xdotool keydown XF86AudioMute
expect "key without a code" keys 255
xdotool keyup XF86AudioMute

xdotool mousemove 640 360
expect "pointer at the centre" pointer "320 240"
xdotool mousemove 160 0
expect "pointer at the picture's corner" pointer "0 0"
xdotool mousemove 20 700
expect "pointer on the left bar" pointer "0 466"
xdotool mousemove 1279 719
expect "pointer at the far corner" pointer "639 479"
ask presses >/dev/null
xdotool mousemove 800 500 click 1 mousemove 400 90 click 3
expect "presses" presses "L 426 333 U R 160 60"
# The bars beside the picture are not part of it: touching them presses
# nothing, though the pointer shows on the picture's edge; every lift is
# seen (U), the bars' too, so a hold always ends.
xdotool mousemove 20 300 click 1 mousemove 1270 300 click 1 mousemove 800 500 click 1
expect "presses on the bars" presses "U U L 426 333 U"

# A touch screen, as SDL hands it over: finger events and the mouse events
# it makes of them (which == SDL_TOUCH_MOUSEID), pushed into SDL's queue.
# The finger counts, once, at the point it came down; the mouse SDL makes
# of it is not counted again.
push() {
  local got
  got=$(ask "push $1")
  [ "$got" = pushed ] || { echo "FAIL push $1: $got"; failures=$((failures + 1)); }
}
ask presses >/dev/null
push "fd 1 800 500 tm 800 500 td 800 500 tu 800 500 fu 1 800 500"
expect "a finger's tap" presses "T 426 333 U"
expect "the pointer where the finger was" pointer "426 333"
# One finger at a time: a second one while the first is down does nothing,
# neither presses nor moves the pointer, nor lifts the first.
push "fd 1 400 90 fd 2 800 500 fm 2 900 600 fu 2 900 600"
expect "a second finger" presses "T 160 60"
expect "the pointer with the first finger" pointer "160 60"
push "fu 1 400 90"
expect "the first finger lifted" presses "U"
# A tap shorter than a frame that slid before the twin read it still
# presses where it came down.
push "fd 3 1000 300 fm 3 1100 400 fu 3 1100 400"
expect "a quick tap that slid" presses "T 560 200 U"
expect "the pointer where the finger left" pointer "626 266"
# On the bars a finger presses nothing.
push "fd 4 20 300 fu 4 20 300 fd 5 1270 300 fu 5 1270 300"
expect "fingers on the bars" presses "U U"
# The mouse SDL makes of a touch presses nothing by itself.
push "td 800 500 tu 800 500"
expect "a touch's mouse alone" presses none
# A real mouse moving after a touch is said once, and the pointer is its.
xdotool mousemove 640 360
expect "the mouse back" presses "M"
expect "the pointer the mouse's" pointer "320 240"
xdotool mousemove 700 400
expect "the mouse moving on" presses none

echo quit >&"${PROBE[1]}"
wait "$PROBE_PID" 2>/dev/null
[ "$failures" = 0 ] && echo PASS || { echo "$failures checks failed"; exit 1; }
