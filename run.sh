#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game in its folder.
set -euo pipefail
cd "$(dirname "$0")"
. tools/deps.sh
bourselo_deps run
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
cd build/game
exec ./bourselo
