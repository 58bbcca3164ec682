#!/usr/bin/env bash
# The long soak: the game under 1,000,000 frames (or $1) of random touches,
# clicks and keys on the headless twin, built with AddressSanitizer, its leak
# check and UndefinedBehaviorSanitizer. Seed: $2, or a fresh one from the
# clock; it is printed either way. Builds first when needed; run from
# anywhere. On a fault the session file is kept beside the build and its
# path printed: it replays the fault exactly.
#   tools/soak.sh [FRAMES] [SEED]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BOURSELO_BUILD:-$top/build}
frames=${1:-1000000}
seed=${2:-$(date +%s%N)}
if [ ! -x "$build/soak-san/bourselo_soak" ] || [ ! -d "$build/game/art" ]; then
  cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" -j"$(nproc)" --target soak_san art sound
fi
exec "$build/soak-san/bourselo_soak" --frames "$frames" --seed "$seed" \
  --game "$build/game" --session "$build/soak-$seed.session"
