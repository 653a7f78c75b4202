#!/usr/bin/env bash
# The game's memory over a long play: the real game plays one level under its own Xvfb, in
# its own network namespace (so another game's instance name does not stop it), while its
# resident memory (VmRSS) is sampled every second. Prints the RSS after the first minute, the
# last and the largest, and the slope of a straight line fitted to the samples after the first
# minute (a leak shows as a steady rise). The player's race does nothing, so the computer
# soon wins; the script then clicks Retry and the level starts over, so the run also loads
# the level many times. Screenshots every two minutes show what was on screen. The sound
# plays to OpenAL's silent output.
#
#   bench/soak.sh [BUILD_DIR] [SECONDS] [LEVEL]      (default: build, 600, 48)
#
# DISPLAY_NUMBER (default 281) is the Xvfb display; SIZE (default 1280x720) its screen; OUT
# (default a new temporary folder) receives rss.txt (second, kB) and the screenshots.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-600}
level=${3:-48}
display=:${DISPLAY_NUMBER:-281}
out=${OUT:-$(mktemp -d)}
mkdir -p "$out"
data=$(mktemp -d)
size=${SIZE:-1280x720}
width=${size%x*} height=${size#*x}

scratch=$data
source "$root/bench/display.sh"

# Levels 0 .. LEVEL-1 won, so Start plays LEVEL.
mkdir -p "$data/Verda"
printf '{\n\tlevel: [%s0, 0],\n\tvolume: 0.5\n}\n' \
  "$(for _ in $(seq "$level"); do printf '1, '; done)" > "$data/Verda/settings"

start_display

# unshare runs the game in place of itself, so $! is the game's own pid. OpenAL's silent
# output stands in for a sound card, so the effects and the music thread run as they would.
cd "$build"
ALSOFT_DRIVERS=null XDG_DATA_HOME=$data unshare -n ./verda > "$out/game.log" 2>&1 & game=$!
sleep 4
# The Start button at view point (1.05, -0.77), the view's x running over -aspect .. aspect.
start_x=$(awk -v w=$width -v h=$height 'BEGIN { printf "%d", (1.05 / (w / h) + 1) / 2 * w }')
start_y=$(awk -v h=$height 'BEGIN { printf "%d", (1 + 0.77) / 2 * h }')
xdotool mousemove "$start_x" "$start_y" click 1
retry_x=$(awk -v w=$width -v h=$height 'BEGIN { printf "%d", (0.8 / (w / h) + 1) / 2 * w }')
retry_y=$(awk -v h=$height 'BEGIN { printf "%d", (1 + 0.4) / 2 * h }')
sleep 1

: > "$out/rss.txt"
for second in $(seq "$seconds"); do
  [ -r "/proc/$game/status" ] || { echo "the game ended after $second s" >&2; exit 1; }
  rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$game/status")
  echo "$second $rss" >> "$out/rss.txt"
  if [ $((second % 120)) -eq 5 ] || [ "$second" -eq "$seconds" ]; then
    import -window root "$out/shot-$second.png"
  fi
  # A level lost while nobody plays is played again: Retry, at view point (0.8, -0.4), is
  # clicked every 20 s. While the level runs that click falls on empty space.
  if [ $((second % 20)) -eq 0 ]; then xdotool mousemove "$retry_x" "$retry_y" click 1; fi
  sleep 1
done

awk 'NR == 60 { first = $2 }
     { last = $2; if ($2 > max) max = $2 }
     NR > 60 { n++; sx += $1; sy += $2; sxx += $1 * $1; sxy += $1 * $2 }
     END {
       slope = n > 1 ? (n * sxy - sx * sy) / (n * sxx - sx * sx) * 60 : 0
       printf "samples %d; RSS after the first minute %.1f MiB, last %.1f MiB, largest %.1f MiB; ", NR, first / 1024, last / 1024, max / 1024
       printf "slope after the first minute %+.1f kB per minute\n", slope
     }' "$out/rss.txt"
echo "samples and screenshots in $out"
