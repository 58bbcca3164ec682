#!/usr/bin/env bash
# The long soak: the game under 1,000,000 frames (or $1) of random touches,
# clicks and keys on the headless twin, built with AddressSanitizer, its leak
# check and UndefinedBehaviorSanitizer. Seed: $2, or a fresh one from the
# clock; it is printed either way. Builds the sanitizer build's soak and
# its art and sound first; run from anywhere. On a fault the session file
# is kept in that build folder and its path printed: it replays the fault
# exactly.
#   tools/soak.sh [FRAMES] [SEED]
set -euo pipefail
. "$(dirname "$0")/sanitize_build.sh"
frames=${1:-1000000}
seed=${2:-$(date +%s%N)}
bourselo_sanitize_build bourselo_soak art sound >/dev/null
exec "$bourselo_sanitized/tests/soak/bourselo_soak" --frames "$frames" --seed "$seed" \
  --game "$bourselo_sanitized/game" --session "$bourselo_sanitized/soak-$seed.session"
