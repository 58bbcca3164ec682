#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole suite.
set -euo pipefail
cd "$(dirname "$0")"
. tools/deps.sh
bourselo_deps test
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 300
# The damaged-file tests again, and each fuzzer over its corpus for a few
# seconds, in a clang build of their own under AddressSanitizer and
# UndefinedBehaviorSanitizer (tools/fuzz.sh runs the fuzzers for long).
cmake -S tests/fuzz -B build-sanitize -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build build-sanitize -j"$(nproc)"
ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)" --timeout 120
