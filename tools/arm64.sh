#!/usr/bin/env bash
# The arm64 build: installs what is missing, cross-builds into build-arm64/
# (the ready-to-run folder is build-arm64/game/) and runs the suite under
# qemu-user, the Xvfb tests and a Cage one among it.
#   tools/arm64.sh               build, check the sounds, run the tests
#   tools/arm64.sh --build-only  install and build only
# JOBS (default 6) sets the build's and the tests' jobs.
#
# Left out of the emulated run: kiosk_install, kiosk_cage_1, kiosk_cage_2 and
# kiosk_cage_stop run the installed launchers (shell scripts), which start the
# installed arm64 program itself, and this machine's kernel can't start an
# arm64 program without binfmt_misc. A real arm64 machine runs them, and so
# would this one with binfmt_misc handing arm64 programs to qemu.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
build_only=0
case "${1:-}" in
  --build-only) build_only=1 ;;
  "") ;;
  *) echo "tools/arm64.sh: unknown option $1 (--build-only or nothing)" >&2; exit 2 ;;
esac
jobs=${JOBS:-6}

. tools/deps.sh
bourselo_deps test
bourselo_deps arm64

# The pictures are drawn by the build machine's generator: cairo and
# FreeType as built for arm64 set one pixel of two letter keys a step
# apart, and the arm64 game is to show (and its tests to hash) the very
# pictures the x86-64 one does.
host=$top/build-arm64/host
cmake -S . -B "$host" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$host" -j"$jobs" --target gen_art gen_sound

cmake -S . -B build-arm64 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$top/tools/arm64_toolchain.cmake" \
  -DBOURSELO_HOST_GEN_ART="$host/tools/art/gen_art" >/dev/null
cmake --build build-arm64 -j"$jobs"
[ "$build_only" = 1 ] && exit 0

# The sounds come from the arm64 generator under the emulator; they must be
# the build machine's to the byte.
sounds=$(mktemp -d)
trap 'rm -rf "$sounds"' EXIT
"$host/tools/sound/gen_sound" "$sounds/sound" "$sounds/scratch" >/dev/null
if ! diff -r "$sounds/sound" build-arm64/game/sound; then
  echo "tools/arm64.sh: the arm64 sounds differ from the build machine's (above)" >&2
  exit 1
fi
echo "The arm64 sounds are the build machine's, byte for byte."

# Test programs that ctest starts itself go through the toolchain's
# emulator; the scripts that start a program read it from here.
BOURSELO_EMULATOR=$(command -v qemu-aarch64-static)
export BOURSELO_EMULATOR
ctest --test-dir build-arm64 --output-on-failure -j"$jobs" --timeout 300 \
  -E '^(kiosk_install|kiosk_cage_1|kiosk_cage_2|kiosk_cage_stop)$'
