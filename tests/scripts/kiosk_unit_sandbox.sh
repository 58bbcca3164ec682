#!/usr/bin/env bash
# The installed kiosk unit's sandbox as systemd rates it from the unit file
# alone (systemd-analyze security --offline=true): an exposure of 5.0 or
# less. Exits 77 (skipped) without a systemd-analyze that can.
# $1: the build folder.
set -u
build=$(cd "$1" && pwd)
. "$(dirname "$0")/lib/fail.sh"
command -v systemd-analyze >/dev/null 2>&1 || { echo "skipped: systemd-analyze is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail_context() {
  fail_log analyze "$work/analyze"
}

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 \
  || { cat "$work/install.log"; fail "cmake --install failed"; }
unit="$work/prefix/share/bourselo/systemd/bourselo-kiosk.service"
systemd-analyze security --offline=true --no-pager "$unit" >"$work/analyze" 2>&1
figure=$(sed -n 's/.*Overall exposure level for bourselo-kiosk.service: \([0-9.]*\).*/\1/p' "$work/analyze")
if [ -z "$figure" ]; then
  grep -qiE "unknown option|unrecognized option" "$work/analyze" \
    && { echo "skipped: this systemd-analyze has no offline security check"; exit 77; }
  fail "systemd-analyze gave no exposure figure for the unit"
fi
# Tenths, compared as whole numbers.
tenths=$(awk -v f="$figure" 'BEGIN { printf "%d", f * 10 + 0.5 }')
[ "$tenths" -le 50 ] || fail "the unit's exposure is $figure, above 5.0"
echo "PASS: the unit's exposure is $figure"
