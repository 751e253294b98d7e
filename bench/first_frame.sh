#!/usr/bin/env bash
# Time to first frame: from the start of the process to the first frame
# presented, the median of RUNS starts of the game, in two settings:
#   offscreen  SDL's offscreen video driver (no display at all)
#   x11        a virtual X display (xvfb-run), when it is installed
# The figure is the one the game logs under --debug ("first frame presented
# after N ms", counted from its static initialisation). Beside it: the whole
# process's wall time for a one-frame run without --debug (start, one frame,
# shut down), which also covers loading the executable.
#
#   bench/first_frame.sh [BINARY] [RUNS]     defaults: build/release/dragrace, 15
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
binary=${1:-$here/build/release/dragrace}
runs=${2:-15}
[ -x "$binary" ] || { echo "first_frame: no executable at $binary (build it: scripts/setup)" >&2; exit 2; }

median() {
  sort -n | awk '{ v[NR] = $1 } END {
    if (NR == 0) { print "n/a"; exit }
    printf "%.1f", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# One setting: RUNS starts with --debug for the logged figure, RUNS without for the wall time.
measure() {
  local label=$1 data logged=() walls=() line start end
  data=$(mktemp -d)
  "$binary" --frames 1 --data-dir "$data" >/dev/null 2>&1 || true  # warm the disk and shader caches
  for ((i = 0; i < runs; i++)); do
    line=$("$binary" --debug --frames 1 --data-dir "$data" 2>&1 >/dev/null | grep -o 'first frame presented after [0-9]*' || true)
    [ -n "$line" ] && logged+=("${line##* }")
    start=$(date +%s%N)
    "$binary" --frames 1 --data-dir "$data" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    walls+=($(((end - start) / 1000000)))
  done
  rm -rf "$data"
  if [ ${#logged[@]} -eq 0 ]; then
    echo "$label: the game logged no first frame (does this display give it a GL context?)"
    return
  fi
  printf '%-10s first frame %s ms (median of %d; min %s, max %s)   one-frame run %s ms wall\n' "$label" \
    "$(printf '%s\n' "${logged[@]}" | median)" "${#logged[@]}" \
    "$(printf '%s\n' "${logged[@]}" | sort -n | head -1)" "$(printf '%s\n' "${logged[@]}" | sort -n | tail -1)" \
    "$(printf '%s\n' "${walls[@]}" | median)"
}

export SDL_AUDIODRIVER=dummy
if [ "${FIRST_FRAME_INSIDE_X:-}" = 1 ]; then
  export SDL_VIDEODRIVER=x11
  measure x11
  exit 0
fi
(export SDL_VIDEODRIVER=offscreen; measure offscreen)
if command -v xvfb-run >/dev/null; then
  FIRST_FRAME_INSIDE_X=1 xvfb-run -a -s '-screen 0 540x960x24' "$0" "$binary" "$runs"
else
  echo "x11        skipped: xvfb-run is not installed"
fi
