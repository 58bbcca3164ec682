#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole suite.
set -euo pipefail
cd "$(dirname "$0")"
. tools/deps.sh
bourselo_deps test
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 300
# The engine's tests again (the damaged-file ones among them), the soak and
# each fuzzer over its corpus for a few seconds, in a clang build under
# AddressSanitizer and UndefinedBehaviorSanitizer (tools/fuzz.sh runs the
# fuzzers for long, tools/soak.sh the soak).
. tools/sanitize_build.sh
bourselo_sanitize_build
ctest --test-dir "$bourselo_sanitized" --output-on-failure -j"$(nproc)" --timeout 240
