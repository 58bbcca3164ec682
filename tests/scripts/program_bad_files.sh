#!/usr/bin/env bash
# The built program started in a damaged copy of its folder, on SDL's
# dummy video and sound drivers: a missing or broken font ends the start
# with status 1 and the file's name on stderr; a missing, broken or
# wrong-size picture of a screen, a broken or absurd sound, a read-only or
# unlistable folder and a full disk while the tables are written leave it
# running (until SIGTERM ends it with status 0), with every table file
# whole or absent, never partial, and no temporary file left.
# $1: the ready-to-run folder holding the program, art/ and sound/.
set -u

game_dir=$(cd "$1" && pwd) || exit 1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
tables="hs_oneday_highs.txt hs_div_highs.txt hs_bigprofit_highs.txt"
failures=0
scratch=$(mktemp -d /tmp/bourselo_bad_files_XXXXXX)
chmod 755 "$scratch"
trap 'umount "$scratch"/*/disk 2>/dev/null; chmod -R u+rwx "$scratch"; rm -rf "$scratch"' EXIT

# An unprivileged user, for whom a folder's mode is not advisory.
as_player=""
if [ "$(id -u)" -eq 0 ]; then
  as_player="setpriv --reuid=65534 --regid=65534 --clear-groups"
fi

# A failed check counts in $failures and the next one runs.
. "$(dirname "$0")/lib/fail.sh"
. "$(dirname "$0")/lib/wait_end.sh"
fail_go_on=1
fail_context() {
  fail_log stderr "$dir.err"
}

# A fresh copy of the folder for one case, made current.
fresh() {
  case_name=$1
  fail_prefix="FAIL: $case_name:"
  dir=$scratch/$case_name
  # Only the program and its files: other tests run the game in that folder
  # at the same time, and its tables come and go under a copy of it all.
  mkdir "$dir" && cp -r "$game_dir/bourselo" "$game_dir/art" "$game_dir/sound" "$dir/" || exit 1
  chmod -R a+rX "$dir"
  chown -R 65534:65534 "$dir" 2>/dev/null
  cd "$dir" || exit 1
}

# Runs the program; "ends" expects it to stop by itself with the status,
# "runs" expects it alive after two seconds and a clean end on SIGTERM.
# Sets peak_kb to its largest resident size.
run() {
  local expect=$1 status=""
  $as_player ${BOURSELO_EMULATOR:-} ./bourselo >/dev/null 2>"$dir.err" &
  local pid=$!
  peak_kb=0
  for _ in $(seq 20); do
    kill -0 "$pid" 2>/dev/null || break
    local kb
    kb=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\).*/\1/p' "/proc/$pid/status" 2>/dev/null)
    [ -n "$kb" ] && peak_kb=$kb
    sleep 0.1
  done
  if [ "$expect" = runs ]; then
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      fail "ended by itself with status $?"
      return
    fi
    # What it said while it ran, before the signal could cut a wait short.
    cp "$dir.err" "$dir.early"
    kill -TERM "$pid"
  fi
  # A start held for good (an open() waiting on a FIFO) neither ends by
  # itself nor on SIGTERM.
  if ! ends_within 50 "$pid"; then
    kill -KILL "$pid"
    wait "$pid"
    fail "still there 5 s after it should have ended"
    return
  fi
  wait "$pid"
  status=$?
  case "$expect" in
    runs) [ "$status" -eq 0 ] || fail "SIGTERM ended it with status $status" ;;
    ends) [ "$status" -eq 1 ] || fail "status $status, not 1" ;;
  esac
}

stderr_names() {
  grep -q -- "$1" "$dir.err" || fail "stderr does not name $1"
}

# Each table file is absent or one whole table, and nothing half-written
# lies beside them.
tables_whole() {
  local t
  for t in $tables; do
    if [ -e "$t" ] && [ "$(stat -c %s "$t")" -ne 640 ]; then
      fail "$t is $(stat -c %s "$t") bytes"
    fi
  done
  if ls ./*.tmp >/dev/null 2>&1; then
    fail "temporary file left: $(ls ./*.tmp)"
  fi
}

# A wave as bytes: rate, bits, channels, sample bytes.
write_wave() {
  python3 - "$@" <<'EOF'
import struct, sys
path, rate, bits, ch, n = sys.argv[1], *map(int, sys.argv[2:])
align = ch * bits // 8
fmt = struct.pack('<HHIIHH', 1, ch, rate, rate * align, align, bits)
body = b'WAVE' + b'fmt ' + struct.pack('<I', 16) + fmt + b'data' + struct.pack('<I', n) + bytes(n)
open(path, 'wb').write(b'RIFF' + struct.pack('<I', len(body)) + body)
EOF
}

# ---- fonts: the start fails and says which file ---------------------------
fresh no_font
rm art/font_impact_21_green.bmp
run ends
stderr_names font_impact_21_green.bmp
tables_whole

fresh truncated_font
head -c 100 art/font_impact_33_white.bmp >t && mv t art/font_impact_33_white.bmp
run ends
stderr_names font_impact_33_white.bmp

fresh font_not_a_bitmap
cp sound/hit_ok.wav art/font_best_trader_yellow.bmp
run ends
stderr_names font_best_trader_yellow.bmp

# Loaded at the size the game asks for, so the glyphs no longer match.
fresh font_of_the_wrong_size
cp art/font_impact_finalscore_24_yellow.bmp art/font_best_trader_white.bmp
run runs
stderr_names "did not match ascii code:font_best_trader_white.bmp"

# A FIFO in a font's place once held the start in open() for good.
fresh font_fifo
rm art/font_impact_17_black.bmp
mkfifo art/font_impact_17_black.bmp
run ends
stderr_names font_impact_17_black.bmp

# ---- the screens' bitmaps: reported, and the screen goes on without them ---
fresh missing_logo
rm art/vexo.bmp
run runs
stderr_names art/vexo.bmp

fresh truncated_touch_picture
head -c 2000 art/touch_to_start.bmp >t && mv t art/touch_to_start.bmp
run runs
stderr_names art/touch_to_start.bmp

fresh cursor_not_a_bitmap
cp sound/hit_ok.wav art/cur_plus.bmp
run runs
stderr_names art/cur_plus.bmp

# Anything but a regular file counts as missing, said in one line; a FIFO
# once held the start for good.
for what in fifo folder link_to_fifo; do
  fresh "logo_$what"
  rm art/vexo.bmp
  case $what in
    fifo) mkfifo art/vexo.bmp ;;
    folder) mkdir art/vexo.bmp ;;
    link_to_fifo) mkfifo "$dir/elsewhere" && ln -s "$dir/elsewhere" art/vexo.bmp ;;
  esac
  run runs
  [ "$(grep -c art/vexo.bmp "$dir.early")" -eq 1 ] || fail "art/vexo.bmp not said once while it ran"
done

# Stretched to the size the screen asks for, as any picture is.
fresh logo_of_the_wrong_size
cp art/cur_plus.bmp art/vexo.bmp
run runs

# ---- sounds: reported, and the game goes on without them -------------------
fresh truncated_music
head -c 30 sound/music_setup.wav >t && mv t sound/music_setup.wav
run runs
stderr_names "unable to create sound from wav file"

fresh sound_not_a_wave
cp art/arrow.bmp sound/hit_ok.wav
run runs
stderr_names "unable to create sound from wav file"

# A FIFO in place of a short sound or of the music once held the start for
# good: each counts as missing, said in one line naming it.
for wave in hit_ok music_setup; do
  fresh "${wave}_fifo"
  rm "sound/$wave.wav"
  mkfifo "sound/$wave.wav"
  run runs
  [ "$(grep -c "sound/$wave.wav" "$dir.early")" -eq 1 ] || fail "sound/$wave.wav not said once while it ran"
done

# Once this crashed the start inside the mixer's resampling, and a smaller
# one stalled it for seconds at gigabytes.
for size in 524288 20000; do
  fresh "music_at_1_hertz_$size"
  write_wave sound/music_setup.wav 1 8 1 "$size"
  run runs
  stderr_names "unable to create sound from wav file"
  [ "$peak_kb" -gt 0 ] && [ "$peak_kb" -lt 400000 ] || fail "the start took $peak_kb KB"
done

# Music whose samples are fine, with a chunk that once crashed the start
# (a second format of no channels, loop points past their chunk) or took
# gigabytes (a second format at 1 Hz) inside the mixer's own wave reader:
# the game plays the frames it checked and never hands the file on.
for extra in no_channels_after one_hertz_after loops_before loops_after; do
  fresh "music_with_$extra"
  python3 - sound/music_setup.wav "$extra" <<'EOF'
import struct, sys
path, extra = sys.argv[1:]
def chunk(name, body):
    return name + struct.pack('<I', len(body)) + body
def fmt(ch, rate):
    return chunk(b'fmt ', struct.pack('<HHIIHH', 1, ch, rate, rate * ch, ch, 8))
loops = chunk(b'smpl', bytes(28) + struct.pack('<II', 0xFFFFFFFF, 0))
before = loops if extra == 'loops_before' else b''
after = {'no_channels_after': fmt(0, 8000), 'one_hertz_after': fmt(1, 1),
         'loops_after': loops}.get(extra, b'')
data = bytes((i * 37) & 0xFF for i in range(8000 * 20))
body = b'WAVE' + fmt(1, 8000) + before + chunk(b'data', data) + after
open(path, 'wb').write(b'RIFF' + struct.pack('<I', len(body)) + body)
EOF
  run runs
  # The game takes some 20 MB; the old reader's 1 Hz passed 100 MB within
  # half a second and went on growing.
  [ "$peak_kb" -gt 0 ] && [ "$peak_kb" -lt 100000 ] || fail "the start took $peak_kb KB"
  grep -q "music_setup" "$dir.err" && fail "the music was refused"
done

# ---- the folder and the disk -------------------------------------------------
# No table can be written: the game runs without them.
fresh read_only_folder
chmod 555 .
run runs
tables_whole
for t in $tables; do
  [ -e "$t" ] && fail "$t was written into a read-only folder"
done

# Listing is refused, opening by name is not: the tables are written.
fresh unlistable_folder
chmod 311 .
run runs
chmod 755 .
tables_whole
for t in $tables; do
    [ -e "$t" ] || fail "$t was not written"
  done

# Every table rewrite goes to a disk that is full (a small memory file
# system, filled): the two tables there stay as they were, the missing one
# stays missing, and the start says so in one line.
fresh full_disk
mkdir disk
if mount -t tmpfs -o size=256k,mode=0755 tmpfs disk 2>/dev/null; then
  for f in art sound bourselo; do
    ln -s "$dir/$f" "disk/$f"
  done
  chown -R 65534:65534 disk 2>/dev/null
  cd disk
  run runs
  for t in $tables; do
    [ -e "$t" ] || fail "the first start wrote no $t"
  done
  printf 'changed' | dd of=hs_oneday_highs.txt conv=notrunc status=none
  cp hs_oneday_highs.txt "$dir/oneday.before"
  cp hs_bigprofit_highs.txt "$dir/bigprofit.before"
  rm hs_div_highs.txt
  dd if=/dev/zero of=filler bs=4k status=none 2>/dev/null
  run runs
  tables_whole
  cmp -s hs_oneday_highs.txt "$dir/oneday.before" || fail "hs_oneday_highs.txt changed"
  cmp -s hs_bigprofit_highs.txt "$dir/bigprofit.before" || fail "hs_bigprofit_highs.txt changed"
  [ -e hs_div_highs.txt ] && fail "hs_div_highs.txt written on a full disk"
  stderr_names "the high-score tables cannot be written in $dir/disk"
  cd "$dir"
  umount disk
else
  echo "full_disk: skipped, no memory file system may be mounted here"
fi

# A FIFO named like a table once held the start in open() for good; a
# folder in a table's place blocked it. Each is moved aside, kept, said in
# one line naming it, and replaced by the default table; the other tables
# stay as they were.
fresh table_not_a_file
run runs
cp hs_oneday_highs.txt oneday.before
rm hs_div_highs.txt hs_bigprofit_highs.txt
mkfifo hs_div_highs.txt
mkdir hs_bigprofit_highs.txt
chown 65534:65534 hs_div_highs.txt hs_bigprofit_highs.txt 2>/dev/null
run runs
tables_whole
cmp -s hs_oneday_highs.txt oneday.before || fail "hs_oneday_highs.txt changed"
for t in hs_div_highs.txt hs_bigprofit_highs.txt; do
  [ -f "$t" ] || fail "$t was not replaced by a table"
  stderr_names "$dir/$t is not a regular file; kept as $t.damaged and replaced by the default table"
done
[ -p hs_div_highs.txt.damaged ] || fail "the FIFO was not kept"
[ -d hs_bigprofit_highs.txt.damaged ] || fail "the folder was not kept"

# 640 bytes of garbage once passed for a table and were drawn as garbage,
# with a line for every unknown glyph on every showing: it is kept aside and
# replaced at start-up, said in one line.
fresh table_of_garbage
run runs
python3 -c "open('hs_div_highs.txt', 'wb').write(bytes([0xC3]) * 640)"
chown 65534:65534 hs_div_highs.txt 2>/dev/null
run runs
tables_whole
stderr_names "$dir/hs_div_highs.txt has a row the game never writes (place 1); kept as hs_div_highs.txt.damaged"
[ "$(grep -c hs_div_highs "$dir.err")" -eq 1 ] || fail "the table was said more than once"
cmp -s hs_div_highs.txt.damaged <(python3 -c "import sys; sys.stdout.buffer.write(bytes([0xC3]) * 640)") ||
  fail "the garbage was not kept"

# Links in the tables' temporary names lead out of the folder: the one
# rewrite at start-up (the missing table) goes into the folder, and nothing
# outside it is written or made.
fresh links_out
run runs
rm hs_div_highs.txt
printf 'keep' >"$scratch/victim"
for t in $tables; do
  ln -s "$scratch/victim" "$t.tmp"
done
ln -sf "$scratch/made_outside" hs_div_highs.txt.tmp
run runs
[ -f hs_div_highs.txt ] && [ "$(stat -c %s hs_div_highs.txt)" -eq 640 ] || fail "hs_div_highs.txt was not written"
[ "$(cat "$scratch/victim")" = keep ] || fail "a file outside the folder was written"
[ -e "$scratch/made_outside" ] && fail "a file was made outside the folder"
rm -f "$scratch/victim"

[ "$failures" -eq 0 ] || exit 1
echo "all damaged-folder cases passed"
