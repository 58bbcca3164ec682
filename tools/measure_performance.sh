#!/usr/bin/env bash
# Measures the figures of the README's performance table on this machine:
# one frame of each screen, the present through the SDL twin at four sizes,
# the trading day's frames by pacing class beside a minimal pacing program,
# the idle processor use of the attract loop and of its demonstration day
# under Xvfb, start-up from the exec to the first picture beside a plain SDL
# program, peak memory over a whole kiosk cycle with sound, and the asset
# generation time. The machine may be shared: compare figures within a run.
# Usage: tools/measure_performance.sh [build folder]
#   IDLE_SECONDS=60 (idle use), RECORD_SECONDS=50 (frame classes: two
#   demonstration days), SIZES="640x480 1280x1024 1920x1080 3840x2160"
#   (idle use, start-up), FRAME_SIZES="640x480 1920x1080 3840x2160"
#   ONLY="frames startup ..." runs only the named steps (screens, present,
#   frames, idle, demo, startup, memory, assets)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
game="$build/game"
seconds=${IDLE_SECONDS:-60}
record_seconds=${RECORD_SECONDS:-50}
sizes=${SIZES:-640x480 1280x1024 1920x1080 3840x2160}
only=${ONLY:-screens present frames idle demo startup memory assets}
step() { case " $only " in *" $1 "*) return 0 ;; *) return 1 ;; esac; }
tools=$(cd "$(dirname "$0")" && pwd)
sessions="$tools/../tests/replay/sessions"
hz=$(getconf CLK_TCK)
tmp=$(mktemp -d)
. "$tools/xvfb.sh"
cleanup() {
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
  xvfb_server_stop
  rm -rf "$tmp"
}
trap cleanup EXIT

xvfb_start() {
  xvfb_server_start "$1" "$tmp" || exit 1
}
# Processor ticks (user and system) a process has used so far.
ticks() {
  awk '{print $14 + $15}' "/proc/$1/stat"
}

if step screens; then
echo "== One frame of each screen (stored sessions, the game's art, headless twin)"
"$build/bench/bourselo_screen_bench" --game "$game" "$sessions"/*.session
echo "-- A trading-day frame drawn from stand-in sprites, with an opaque and a see-through background"
"$build/bench/bourselo_bench" --benchmark_min_time=0.5 2>/dev/null | grep 'copies (goal'
fi

if step present; then
echo "== The present (copies of the window's own pixels, one run each)"
echo "-- SDL's dummy video driver: the program's own work"
SDL_VIDEODRIVER=dummy "$build/bench/bourselo_present_bench" --benchmark_min_time=1 2>/dev/null \
  | sed -n '/^In copies/,$p'
echo "-- Xvfb (a 3840 x 2160 screen): the X server's copy included"
"$tools/xvfb.sh" 3840x2160 "$build/bench/bourselo_present_bench" --benchmark_min_time=1 \
  2>/dev/null | sed -n '/^In copies/,$p'
fi

cd "$game"
if step frames; then
echo "== The trading day's frames by pacing class (the demonstration day, ${record_seconds} s recorded with --record on Xvfb; beside it the minimal pacing program)"
for size in ${FRAME_SIZES:-640x480 1920x1080 3840x2160}; do
  xvfb_start "$size"
  SDL_AUDIODRIVER=dummy ./bourselo --record "$tmp/day_$size.session" 2>"$tmp/err" &
  pid=$!
  "$build/bench/pacing_probe" "$record_seconds" >"$tmp/pacing_$size" &
  probe=$!
  sleep "$record_seconds"
  kill "$pid"
  wait "$pid" || true
  pid=""
  wait "$probe" || true
  xvfb_server_stop
  echo "  $size"
  "$build/bench/bourselo_frame_classes" --game "$game" "$tmp/day_$size.session" \
    | sed "s|^$tmp/day_$size.session|    game|"
  sed 's/^/    /' "$tmp/pacing_$size"
done
fi

if step idle; then
echo "== Idle processor use of the attract loop from 3 s after start, ${seconds} s (logo, title, demonstration day, tables), % of one core"
for size in $sizes; do
  xvfb_start "$size"
  SDL_AUDIODRIVER=dummy ./bourselo 2>"$tmp/err" &
  pid=$!
  sleep 3
  g0=$(ticks "$pid")
  x0=$(ticks "$xvfb_pid")
  sleep "$seconds"
  g1=$(ticks "$pid")
  x1=$(ticks "$xvfb_pid")
  kill "$pid"
  wait "$pid" || true
  pid=""
  xvfb_server_stop
  awk -v s="$size" -v g=$((g1 - g0)) -v x=$((x1 - x0)) -v hz="$hz" -v t="$seconds" \
    'BEGIN { printf "  %-10s game %5.1f %%   Xvfb %5.1f %%\n", s, 100 * g / hz / t, 100 * x / hz / t }'
done
fi

if step demo; then
echo "== Idle processor use of the attract loop's demonstration day (${seconds} s of it) and of its title (the frames of the same run), % of one core"
# The day runs 9 s of each 33 s round, so the sizes run side by side, each
# on a private server of its own (the machine has cores to spare).
for size in $sizes; do
  SDL_AUDIODRIVER=dummy "$tools/xvfb.sh" "$size" \
    "$build/bench/demo_idle_probe" "$seconds" >"$tmp/demo_$size" 2>&1 &
done
wait
for screen in demo title; do
  echo "-- $screen"
  for size in $sizes; do
    awk -v s="$size" -v w="$screen" '$1 == w "_seconds" { printf "  %-10s game %5.1f %%   Xvfb %5.1f %%   (%.0f s)\n", s, $4, $6, $2; next }
                      /_seconds/ { next }
                      { print "  " s ": " $0 }' "$tmp/demo_$size"
  done
done
fi

if step startup; then
echo "== Start-up from the exec to the first picture on the screen (median of 9 runs, ms): the game's title, and a plain SDL program opening the same window and sending one frame"
mkdir -p "$tmp/home"
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
for size in $sizes; do
  : >"$tmp/start_game"
  : >"$tmp/start_sdl"
  # Taken in turns, so both see the same state of the machine.
  for _ in 1 2 3 4 5 6 7 8 9; do
    SDL_AUDIODRIVER=dummy HOME="$tmp/home" "$tools/xvfb.sh" "$size" \
      "$build/bench/exec_clock" "$build/bench/startup_probe" >>"$tmp/start_game"
    SDL_AUDIODRIVER=dummy HOME="$tmp/home" "$tools/xvfb.sh" "$size" \
      "$build/bench/exec_clock" "$build/bench/sdl_first_picture" >>"$tmp/start_sdl"
  done
  g=$(awk '{ print $4 }' "$tmp/start_game" | median)
  gm=$(awk '{ print $2 }' "$tmp/start_game" | median)
  hold=$(awk '{ print $6 }' "$tmp/start_game" | median)
  p=$(awk '{ print $4 }' "$tmp/start_sdl" | median)
  pm=$(awk '{ print $2 }' "$tmp/start_sdl" | median)
  awk -v s="$size" -v g="$g" -v gm="$gm" -v h="$hold" -v p="$p" -v pm="$pm" 'BEGIN {
    printf "  %-10s game %.1f (exec to main %.1f, first frame held %.1f)   plain SDL %.1f (exec to main %.1f)   ratio %.2f\n",
      s, g, gm, h, p, pm, g / p }'
done
if [ -z "$(ls -A "$tmp/home")" ]; then
  echo "  nothing written to the home folder"
else
  echo "  written to the home folder: $(ls -A "$tmp/home")"
fi
fi

if step memory; then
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
  xvfb_server_stop
  label=$([ "$audio" = dummy ] && echo "with sound" || echo "silent")
  awk -v l="$label" -v k="$peak" 'BEGIN { printf "  %-10s %6.1f MiB (%.1f MB)\n", l, k / 1024, k * 1.024 / 1000 }'
done
fi

if step assets; then
echo "== Asset generation"
start=$(date +%s.%N)
"$build/tools/art/gen_art" "$tmp/art" >/dev/null
mid=$(date +%s.%N)
"$build/tools/sound/gen_sound" "$tmp/sound" "$tmp/scratch" >/dev/null
end=$(date +%s.%N)
awk -v a="$start" -v m="$mid" -v e="$end" \
  'BEGIN { printf "  art %.1f s, sound %.1f s, together %.1f s\n", m - a, e - m, e - a }'
fi
