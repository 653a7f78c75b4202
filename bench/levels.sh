#!/usr/bin/env bash
# The frame time of every shipped level after a minute of play, as verda-shot measures it (the
# computer thinking beside the frames as in the game, the render scale chosen from the frame
# times as in the game), at 1280 x 720 and 1920 x 1080, with the three most expensive passes of
# each. Prints a Markdown table; each time also as a share of the 20 ms frame budget.
#
#   bench/levels.sh [BUILD_DIR] [LEVEL ...]      (default: build, levels 0 to 49)
#
# Settings from the environment: PLAY_SECONDS (60), FRAMES (100), SIZES ("1280x720 1920x1080").
# A hundred frames (two seconds of play) keep a median and a 95th percentile steady across runs
# on a shared machine, where a few slow frames in thirty would move both.
# Each level plays its minute first, as fast as the computer can think: far less than a minute
# of wall time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
shift || true
levels=("$@")
[ ${#levels[@]} -gt 0 ] || levels=($(seq 0 49))
seconds=${PLAY_SECONDS:-60}
frames=${FRAMES:-100}
sizes=${SIZES:-"1280x720 1920x1080"}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

budget() { awk -v ms="$1" 'BEGIN { printf "%.2f (%.2f)", ms, ms / 20 }'; }

echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'); load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Date: $(date -u '+%Y-%m-%d %H:%M UTC'); verda-shot N --seconds $seconds --size WxH --frames $frames --profile"
echo
echo "| level | size | median ms (of budget) | 95th pct ms (of budget) | CPU ms/frame drawing | CPU ms/frame all threads | scale step (scene) | most expensive passes (CPU ms) |"
echo "|---|---|---|---|---|---|---|---|"
cd "$build"
for level in "${levels[@]}"; do
  for size in $sizes; do
    out=$scratch/shot.txt
    ./tools/verda-shot "$level" --seconds "$seconds" --size "$size" --frames "$frames" --profile \
      --out "$scratch/level$level-$size.png" > "$out"
    summary=$(grep '^median frame time' "$out")
    median=$(sed -E 's/^median frame time ([0-9.]+) ms.*/\1/' <<< "$summary")
    p95=$(sed -E 's/.*95th percentile ([0-9.]+) ms.*/\1/' <<< "$summary")
    step=$(sed -E 's/.*\(scale step ([0-9]+), scene ([0-9x]+)\).*/\1 (\2)/' <<< "$summary")
    drawing=$(sed -E 's/.*CPU time per frame: ([0-9.]+) ms drawing.*/\1/' <<< "$summary")
    all=$(sed -E 's/.*, ([0-9.]+) ms all threads.*/\1/' <<< "$summary")
    passes=$(grep -E '^  ' "$out" | grep -v 'all passes' \
      | sed -E 's/^  (.*[^ ]) +([0-9.]+) ms$/\2\t\1/' | sort -rn | head -3 \
      | awk -F'\t' '{ printf "%s%s %s", (NR > 1 ? ", " : ""), $2, $1 }')
    echo "| $level | $size | $(budget "$median") | $(budget "$p95") | $drawing | $all | $step | $passes |"
  done
done
echo
echo "Load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
