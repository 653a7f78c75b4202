#!/usr/bin/env bash
# The simulation's memory over long play: verda-sim, built with AddressSanitizer, LeakSanitizer
# and UndefinedBehaviorSanitizer, plays each level alone for up to 20 game minutes (the
# computer playing every race, as in the game), one process per level so LeakSanitizer reports
# on each at its end. Prints a line per level: how it ended, the wall and CPU time it took, the
# exit status and how many sanitizer reports it printed (none is the only good answer).
#
#   bench/sim-soak.sh [BUILD_DIR] [LEVEL ...]        (default: build-asan, every level)
#
# BUILD_DIR is a build configured with -DVERDA_SANITIZE=address,undefined (RelWithDebInfo
# keeps it fast enough to play a level in minutes). The levels come from BUILD_DIR's
# assets.zip, or the normal build's (build/assets.zip) when it has none. OUT (default a new
# temporary folder) receives each level's output, LEVEL.out and LEVEL.err.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build-asan}" && pwd)
shift || true
levels=("$@")
[ ${#levels[@]} -gt 0 ] || levels=($(seq 0 49))
out=${OUT:-$(mktemp -d)}
mkdir -p "$out"
sim="$build/verda-sim"
[ -x "$sim" ] || { echo "sim-soak.sh: no verda-sim in $build" >&2; exit 2; }
assets=$build/assets.zip
[ -f "$assets" ] || assets=$root/build/assets.zip
[ -f "$assets" ] || { echo "sim-soak.sh: no assets.zip in $build or $root/build" >&2; exit 2; }
# verda-sim reads the levels from the assets.zip in its working folder.
ln -sf "$assets" "$out/assets.zip"
cd "$out"

echo "output in $out"
printf '%-6s %-14s %8s %8s %4s %s\n' level outcome wall_s cpu_s rc reports
failed=0
for level in "${levels[@]}"; do
  start=$(date +%s.%N)
  rc=0
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    /usr/bin/env time -f '%U %S' -o "$out/$level.time" \
    "$sim" "$level" --minutes 20 > "$out/$level.out" 2> "$out/$level.err" || rc=$?
  wall=$(echo "$(date +%s.%N) - $start" | bc)
  cpu=$(tail -n 1 "$out/$level.time" | awk '{ printf "%.1f", $1 + $2 }')
  reports=$(grep -cE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$out/$level.err" || true)
  outcome=$(grep -m1 -oE '\b(won|lost|time) [0-9:.]+' "$out/$level.out" || true)
  printf '%-6s %-14s %8.1f %8s %4s %s\n' "$level" "${outcome:-?}" "$wall" "$cpu" "$rc" "$reports"
  [ "$rc" -eq 0 ] && [ "$reports" -eq 0 ] || failed=1
done
exit $failed
