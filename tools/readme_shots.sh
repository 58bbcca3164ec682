#!/usr/bin/env bash
# Makes the README's screenshots in docs/: frames of the stored sessions
# played through the real screens on the headless twin, turned into small
# PNGs with ImageMagick. Usage: tools/readme_shots.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
sessions="$root/tests/replay/sessions"
shots="$build/bench/bourselo_shots"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$root/docs"
# session, then frame:name pairs
take() {
  local session=$1
  shift
  local args=()
  for pair in "$@"; do
    args+=("${pair%%:*}:$tmp/${pair#*:}.bmp")
  done
  "$shots" "$sessions/$session.session" "${args[@]}"
  for pair in "$@"; do
    # 256 colours are plenty for flat cartoon art and keep the files small.
    convert "$tmp/${pair#*:}.bmp" -colors 256 -strip "PNG8:$root/docs/${pair#*:}.png"
  done
}
take attract_cycle 186:title
take first_player_screens 97:name_entry 104:character_select
take tally_two_new_highs 300:trading_day 1800:tally 2102:high_scores
ls -l "$root/docs"/*.png
