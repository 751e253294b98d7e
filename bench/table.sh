#!/usr/bin/env bash
# The performance table in one command: every figure beside its floor (a bare
# program doing the least the same job needs) or its goal, with the ratio.
# Each figure is the median of RUNS runs (default 5).
#
#   bench/table.sh [RUNS]
#
# Rows:
#   headless speed    game seconds per wall second of `--bot 1 --runs 100`
#                     (buying none, from a save past the first run's tutorial; buying the
#                     cheapest, from a fresh save), against Bullet alone
#                     stepping the same race (dragrace_bench's BM_EngineOverBareBullet)
#   first frame       process start to the first frame shown (the game's own
#                     --debug figure), offscreen and under Xvfb, against a bare
#                     SDL2 + GL program (bare_gl_window) measured the same way
#   window memory     peak resident memory of 120 frames in a window under Xvfb,
#                     against the bare program's 120 frames
#   screenshot memory peak of a headless screenshot after 60 and after 1800 frames
#   distributable     what scripts/package writes: the stripped game and its content
# Needs the release build (scripts/setup release); xvfb-run for the Xvfb rows.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$here/build/release
game=$build/dragrace
bare=$build/bench/bare_gl_window
runs=${1:-5}
for f in "$game" "$bare" "$build/bench/dragrace_bench"; do
  [ -x "$f" ] || { echo "table: no $f (build it: scripts/setup release)" >&2; exit 2; }
done
export SDL_AUDIODRIVER=dummy
# Every run starts on a fresh save; the saves go when the table is done.
saves=$(mktemp -d)
trap 'rm -rf "$saves"' EXIT

median() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) { print "nan"; exit }
    printf "%.6g", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
calc() { awk "BEGIN { printf \"%.${2:-2}f\", $1 }"; }
row() { printf '%-36s %12s %12s %9s   %s\n' "$@"; }

# Wall seconds of one run of a command (its output thrown away).
wall() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  calc "($end - $start) / 1e9" 4
}
# Peak resident memory in MB of one run of a program (not a shell function).
peak() { /usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -1 | awk '{ printf "%.1f", $1 / 1024 }'; }
peak_game() { peak "$game" --data-dir "$(mktemp -d -p "$saves")" "$@"; }
# The game's or the bare program's own first-frame figure, in ms.
first_frame() { "$@" 2>&1 | grep -o 'first frame presented after [0-9]*' | grep -o '[0-9]*$'; }
repeat() {  # repeat N COMMAND...: the median of N results of COMMAND
  local n=$1 values=()
  shift
  for ((i = 0; i < n; i++)); do values+=("$("$@")"); done
  printf '%s\n' "${values[@]}" | median
}
fresh() { "$game" --data-dir "$(mktemp -d -p "$saves")" "$@"; }

if [ "${TABLE_INSIDE_X:-}" = 1 ]; then  # the Xvfb rows, run inside xvfb-run below
  export SDL_VIDEODRIVER=x11
  fresh --frames 1 >/dev/null 2>&1 || true  # warm the disk and shader caches
  g=$(repeat "$runs" first_frame fresh --debug --frames 1)
  b=$(repeat "$runs" first_frame "$bare" 1)
  row "first frame, Xvfb (ms)" "$g" "$b" "$(calc "$g / $b")" "goal: at most the floor + 40 ms ($(calc "$g - $b" 0) ms over)"
  g=$(repeat "$runs" peak_game --frames 120)
  b=$(repeat "$runs" peak "$bare" 120)
  row "peak memory, window (MB)" "$g" "$b" "$(calc "$g / $b")" "goal: 100 MB or less"
  exit 0
fi

row "figure" "game" "floor" "ratio" "goal"
bench=$("$build/bench/dragrace_bench" --benchmark_filter=EngineOverBareBullet --benchmark_repetitions="$runs" \
  --benchmark_report_aggregates_only=true 2>/dev/null | grep '_median')
floor=$(grep -o 'bullet_floor=[0-9.k]*' <<<"$bench" | cut -d= -f2 | sed 's/k$/*1000/')
floor=$(calc "$floor" 0)
export SDL_VIDEODRIVER=offscreen
# A fresh save's tutorial holds the second start until a gear level is bought, so buying nothing
# starts from the save of a first run that bought the cheapest.
bought=$(mktemp -d -p "$saves")
"$game" --headless --data-dir "$bought" --bot 1 --buy cheapest --runs 1 --seed 3 >/dev/null 2>&1
after_first() {
  local d
  d=$(mktemp -d -p "$saves")
  cp -r "$bought/." "$d"
  "$game" --data-dir "$d" "$@"
}
for buy in none cheapest; do
  start=fresh
  [ "$buy" = none ] && start=after_first
  game_seconds=$($start --headless --bot 1 --buy "$buy" --runs 100 --seed 3 --report - 2>/dev/null |
    grep -o '"game_seconds":[0-9.]*' | cut -d: -f2 | awk '{ s += $1 } END { print s }')
  seconds=$(repeat "$runs" wall $start --headless --bot 1 --buy "$buy" --runs 100 --seed 3)
  speed=$(calc "$game_seconds / $seconds" 0)
  row "headless speed, buy $buy (x)" "$speed" "$floor" "$(calc "$speed / $floor")" \
    "goal: 600x or more, i.e. $(calc "$floor / $speed - 1") over Bullet at most 0.40"
done
fresh --frames 1 >/dev/null 2>&1 || true
g=$(repeat "$runs" first_frame fresh --debug --frames 1)
b=$(repeat "$runs" first_frame "$bare" 1)
row "first frame, offscreen (ms)" "$g" "$b" "$(calc "$g / $b")" "goal: at most the floor + 40 ms ($(calc "$g - $b" 0) ms over)"
if command -v xvfb-run >/dev/null; then
  TABLE_INSIDE_X=1 xvfb-run -a -s '-screen 0 540x960x24' "$0" "$runs"
else
  row "first frame, Xvfb; window memory" "-" "-" "-" "skipped: xvfb-run is not installed"
fi
shot=$(mktemp -d)
for frames in 60 1800; do
  m=$(repeat "$runs" peak_game --headless --bot 1 --seed 1 --frames "$frames" --screenshot "$shot/shot.png")
  row "peak memory, screenshot @$frames (MB)" "$m" "150" "$(calc "$m / 150")" "goal: 150 MB or less, flat"
done
rm -rf "$shot"
ship=$(mktemp -d)
# The bytes of the files that ship, as the package counts them (not the folders' blocks on this disk).
size=$("$here/scripts/package" "$ship/game" "$game" | sed -n 's/^package: .*: \([0-9.]*\) MB$/\1/p')
rm -rf "$ship"
row "distributable, stripped (MB)" "$size" "5" "$(calc "$size / 5")" "goal: 5 MB or less, fonts included"
