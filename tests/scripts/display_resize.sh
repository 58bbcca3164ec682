#!/usr/bin/env bash
# The SDL twin's present after a resize and after another window covered
# the game's, on a private Xvfb of 1280 x 720 (sdl_resize_tests).
# $1: the sdl_resize_tests program. Exits 77 (skipped) without Xvfb.
set -u

tests=$1
. "$(dirname "$0")/lib/screen.sh"
xvfb_require
trap xvfb_stop EXIT
xvfb_start
# Under a Wayland compositor every present is sent whole, which would hide
# what this test looks for.
unset WAYLAND_DISPLAY
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ${BOURSELO_EMULATOR:-} "$tests" 2>&1 || fail "sdl_resize_tests failed"
echo PASS
