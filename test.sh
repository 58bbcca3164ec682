#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole suite.
set -euo pipefail
cd "$(dirname "$0")"
. tools/deps.sh
bourselo_deps test
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
# The presenter's threads and the present's tests under ThreadSanitizer
# (tools/tsan_build.sh), run once the plain build's tests are done.
. tools/tsan_build.sh
bourselo_tsan_build
# The engine's tests again (the damaged-file ones among them), the soak and
# each fuzzer over its corpus for a few seconds, in a clang build under
# AddressSanitizer and UndefinedBehaviorSanitizer (tools/fuzz.sh runs the
# fuzzers for long, tools/soak.sh the soak).
. tools/sanitize_build.sh
bourselo_sanitize_build
# Its tests run beside the plain build's, which mostly wait on their
# screens and clocks, on a few jobs; their account follows.
sanitized_log=$bourselo_sanitized/ctest.log
ctest --test-dir "$bourselo_sanitized" --output-on-failure -j"$(($(nproc) / 4 + 1))" --timeout 240 \
  >"$sanitized_log" 2>&1 &
sanitized=$!
trap '[ -n "$sanitized" ] && kill "$sanitized" 2>/dev/null' EXIT
status=0
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 300 || status=1
echo "---- the ThreadSanitizer build ($bourselo_tsan):"
bourselo_tsan_test || status=1
echo "---- the sanitizer build ($bourselo_sanitized):"
wait "$sanitized" || status=1
sanitized=""
cat "$sanitized_log"
exit "$status"
