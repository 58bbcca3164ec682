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

# The build machine's generators, whose pictures and sounds the arm64 ones
# are checked against.
host=$top/build-arm64/host
cmake -S . -B "$host" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$host" -j"$jobs" --target gen_art gen_sound

cmake -S . -B build-arm64 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$top/tools/arm64_toolchain.cmake" >/dev/null
cmake --build build-arm64 -j"$jobs"
[ "$build_only" = 1 ] && exit 0

# The pictures and sounds come from the arm64 generators under the
# emulator, as a build on an arm64 machine makes them; they must be the
# build machine's to the byte, or the stored sessions' frame hashes fail
# there.
made=$(mktemp -d)
trap 'rm -rf "$made"' EXIT
"$host/tools/art/gen_art" "$made/art" >/dev/null
if ! diff -r "$made/art" build-arm64/game/art; then
  echo "tools/arm64.sh: the arm64 pictures differ from the build machine's (above)" >&2
  exit 1
fi
echo "The arm64 pictures are the build machine's, byte for byte."
"$host/tools/sound/gen_sound" "$made/sound" "$made/scratch" >/dev/null
if ! diff -r "$made/sound" build-arm64/game/sound; then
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
