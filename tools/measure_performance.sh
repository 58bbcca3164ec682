#!/usr/bin/env bash
# Measures the figures of the README's performance table on this machine:
# one frame of each screen, the present through the SDL twin at three sizes,
# the idle processor use of the title screen and of the attract loop's
# demonstration day under Xvfb, start-up to the first presented frame, peak
# memory over a whole kiosk cycle with sound, and the asset generation time.
# Usage: tools/measure_performance.sh [build folder] (IDLE_SECONDS=60 by default)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
game="$build/game"
seconds=${IDLE_SECONDS:-60}
tools=$(cd "$(dirname "$0")" && pwd)
sessions="$tools/../tests/replay/sessions"
hz=$(getconf CLK_TCK)
tmp=$(mktemp -d)
xvfb=""
cleanup() {
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

xvfb_start() {
  rm -f "$tmp/display"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$tmp/display" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do [ -s "$tmp/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -n1 "$tmp/display")"
}
xvfb_stop() {
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  xvfb=""
}
# Processor ticks (user and system) a process has used so far.
ticks() {
  awk '{print $14 + $15}' "/proc/$1/stat"
}

echo "== One frame of each screen (stored sessions, the game's art, headless twin)"
"$build/bench/bourselo_screen_bench" "$sessions"/*.session
echo "-- A trading-day frame drawn from stand-in sprites, with an opaque and a see-through background"
"$build/bench/bourselo_bench" --benchmark_min_time=0.5 2>/dev/null | grep 'copies (goal'

echo "== The present (copies of the window's own pixels, one run each)"
echo "-- SDL's dummy video driver: the program's own work"
SDL_VIDEODRIVER=dummy "$build/bench/bourselo_present_bench" --benchmark_min_time=1 2>/dev/null \
  | sed -n '/^In copies/,$p'
echo "-- Xvfb (a 1920 x 1080 screen): the X server's copy included"
"$tools/xvfb_at.sh" 1920x1080 "$build/bench/bourselo_present_bench" --benchmark_min_time=1 \
  2>/dev/null | sed -n '/^In copies/,$p'

echo "== Idle processor use of the title screen, ${seconds} s, % of one core"
cd "$game"
for size in 640x480 1280x1024 1920x1080; do
  xvfb_start "$size"
  SDL_AUDIODRIVER=dummy ./bourselo 2>"$tmp/err" &
  pid=$!
  sleep 3
  g0=$(ticks "$pid")
  x0=$(ticks "$xvfb")
  sleep "$seconds"
  g1=$(ticks "$pid")
  x1=$(ticks "$xvfb")
  kill "$pid"
  wait "$pid" || true
  pid=""
  xvfb_stop
  awk -v s="$size" -v g=$((g1 - g0)) -v x=$((x1 - x0)) -v hz="$hz" -v t="$seconds" \
    'BEGIN { printf "  %-10s game %5.1f %%   Xvfb %5.1f %%\n", s, 100 * g / hz / t, 100 * x / hz / t }'
done

echo "== Idle processor use of the attract loop's demonstration day, ${seconds} s of it, % of one core"
# The day runs 9 s of each 30 s round, so the three sizes run side by side,
# each on a private server of its own (the machine has cores to spare).
for size in 640x480 1280x1024 1920x1080; do
  SDL_AUDIODRIVER=dummy "$tools/xvfb_at.sh" "$size" \
    "$build/bench/demo_idle_probe" "$seconds" >"$tmp/demo_$size" 2>&1 &
done
wait
for size in 640x480 1280x1024 1920x1080; do
  awk -v s="$size" '/^demo_seconds/ { printf "  %-10s game %5.1f %%   Xvfb %5.1f %%\n", s, $4, $6; next }
                    { print "  " s ": " $0 }' "$tmp/demo_$size"
done

echo "== Start-up (median of 5 runs, ms)"
mkdir -p "$tmp/home"
for size in 640x480 1280x1024 1920x1080; do
  for _ in 1 2 3 4 5; do
    SDL_AUDIODRIVER=dummy HOME="$tmp/home" "$tools/xvfb_at.sh" "$size" "$build/bench/startup_probe"
  done | sort -t' ' -k4 -n | sed -n 3p | sed "s/^/  $size: /"
done
if [ -z "$(ls -A "$tmp/home")" ]; then
  echo "  nothing written to the home folder"
else
  echo "  written to the home folder: $(ls -A "$tmp/home")"
fi

echo "== Peak memory over a whole kiosk cycle at 1920 x 1080"
# The title, a touch, two letters and OK, the toad and OK, skipping how to
# play, Greedy Gold bought, the whole day, the tally, the tables the day
# entered, and the attract loop again. Touches are in the picture's own
# 640 x 480 places, scaled as the window scales them.
touch_at() {
  local x y
  read -r x y < <(awk -v x="$1" -v y="$2" -v w=1920 -v h=1080 'BEGIN {
    s = h / 480; if (w / 640 < s) s = w / 640
    printf "%d %d\n", (w - 640 * s) / 2 + x * s, (h - 480 * s) / 2 + y * s }')
  xdotool mousemove "$x" "$y" click 1 >/dev/null 2>&1 || true
  sleep "${3:-1}"
}
for audio in dummy no_such_driver; do
  xvfb_start 1920x1080
  SDL_AUDIODRIVER=$audio ./bourselo 2>"$tmp/err" &
  pid=$!
  sleep 3
  touch_at 320 240 2
  touch_at 108 187 0.5
  touch_at 162 187 0.5
  touch_at 209 427 2
  touch_at 475 82 1
  touch_at 273 396 2
  touch_at 535 47 2
  touch_at 177 374 1
  touch_at 544 360 1
  # The day, the tally and the tables take about 75 s.
  sleep 90
  peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
  kill "$pid"
  wait "$pid" || true
  pid=""
  xvfb_stop
  label=$([ "$audio" = dummy ] && echo "with sound" || echo "silent")
  awk -v l="$label" -v k="$peak" 'BEGIN { printf "  %-10s %6.1f MiB (%.1f MB)\n", l, k / 1024, k * 1.024 / 1000 }'
done

echo "== Asset generation"
start=$(date +%s.%N)
"$build/tools/art/gen_art" "$tmp/art" >/dev/null
mid=$(date +%s.%N)
"$build/tools/sound/gen_sound" "$tmp/sound" "$tmp/scratch" >/dev/null
end=$(date +%s.%N)
awk -v a="$start" -v m="$mid" -v e="$end" \
  'BEGIN { printf "  art %.1f s, sound %.1f s, together %.1f s\n", m - a, e - m, e - a }'
