#!/usr/bin/env bash
# Long fuzzing runs: every libFuzzer program of tests/fuzz side by side,
# each for the given number of seconds (default 600), under AddressSanitizer
# and UndefinedBehaviorSanitizer, starting from its committed seed corpus.
#   tools/fuzz.sh [seconds] [fuzzer names...]
# What the runs grow stays in build-sanitize/long/<name>/corpus; a finding
# is written to build-sanitize/long/<name>/ as crash-*, leak-*, timeout-* or
# oom-*, and the script then exits 1. One summary line per fuzzer at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
. tools/deps.sh
bourselo_deps test
. tools/sanitize_build.sh
seconds=${1:-600}
shift || true
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for f in tests/fuzz/fuzz_*.cpp; do
    n=$(basename "$f" .cpp)
    names+=("${n#fuzz_}")
  done
fi
bourselo_sanitize_build "${names[@]/#/fuzz_}" >/dev/null
pids=()
for n in "${names[@]}"; do
  out=$root/build-sanitize/long/$n
  mkdir -p "$out/corpus"
  "$bourselo_sanitized/tests/fuzz/fuzz_$n" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$out/" "$out/corpus" "$root/tests/fuzz/corpus/$n" \
    >"$out/log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!names[@]}"; do
  n=${names[$i]}
  out=$root/build-sanitize/long/$n
  if ! wait "${pids[$i]}"; then
    status=1
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/log" | grep -o '[0-9]*$' || echo "?")
  speed=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$out/log" | grep -o '[0-9]*$' || echo "?")
  last=$(grep -E '^#[0-9]+' "$out/log" | tail -1 | grep -oE 'cov: [0-9]+ ft: [0-9]+ corp: [0-9]+' || true)
  found=$(ls "$out" | grep -cE '^(crash|leak|timeout|oom|slow-unit)-' || true)
  echo "$n: ${seconds} s, $runs runs ($speed/s), $last, findings: $found"
done
exit $status
