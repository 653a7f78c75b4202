#!/usr/bin/env bash
# The CPU the game takes on each screen a player may leave it on: the process's own CPU time
# (all its threads, from /proc/PID/stat) over some seconds on each screen, once its fade is over.
# One game shows the title, the title with the window hidden (unmapped, as when minimised),
# the about and options screens, level LEVEL at x1 and at x4, and its pause screen. Three
# more, over a copy of the archive whose levels 1 and 49 are tests/fixtures/levels/outgrown.level
# (won in half a minute of game time without a move) and level 2 overrun.level (lost so), show
# the level-completed, level-failed and game-finished screens. All run under one Xvfb of the
# script's own, each game in its own network namespace. Prints one line per screen: CPU
# seconds per second, the share of one core; and the game time each game played (its
# --frame-stats).
#
#   taskset -c 0,1 bench/screens.sh [BUILD_DIR] [LEVEL]      (default: build, 1)
#
# SECONDS_PER_SCREEN (default 10); VOLUME (default 0: the sound off, and no music thread;
# above 0 the music plays to OpenAL's silent output); DISPLAY_NUMBER (default 282) the Xvfb
# display; SIZE (default 1280x720) its screen.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
level=${2:-1}
seconds=${SECONDS_PER_SCREEN:-10}
volume=${VOLUME:-0}
display=:${DISPLAY_NUMBER:-282}
size=${SIZE:-1280x720}
width=${size%x*} height=${size#*x}
work=$(mktemp -d)

scratch=$work
source "$root/bench/display.sh"

start_display

# The window pixel of a view point: x over -aspect .. aspect, y up over -1 .. 1.
pixel() { awk -v x="$1" -v y="$2" -v w="$width" -v h="$height" 'BEGIN { printf "%d %d", (x / (w / h) + 1) / 2 * w, (1 - y) / 2 * h }'; }
click() { xdotool mousemove $(pixel "$1" "$2") sleep 0.1 click 1; }
cpu_seconds() { awk '{ sub(/^.*\) /, ""); print ($12 + $13) / '"$(getconf CLK_TCK)"' }' "/proc/$game/stat"; }
measure() {
  local before after
  before=$(cpu_seconds); sleep "$seconds"; after=$(cpu_seconds)
  awk -v name="$1" -v a="$before" -v b="$after" -v s="$seconds" 'BEGIN { printf "%-34s %.3f CPU s/s\n", name, (b - a) / s }'
}

# Starts the game in a working folder with levels 0 .. $2 - 1 won; $game is its pid.
play() {
  local folder=$1 won=$2
  mkdir -p "$work/data/Verda"
  printf '{\n\tlevel: [%s],\n\tvolume: %s\n}\n' \
    "$(for i in $(seq 0 49); do [ "$i" -gt 0 ] && printf ', '; [ "$i" -lt "$won" ] && printf 1 || printf 0; done)" \
    "$volume" > "$work/data/Verda/settings"
  rm -f "$work/data/Verda/besttimes"
  cd "$folder"
  ALSOFT_DRIVERS=null XDG_DATA_HOME=$work/data unshare -n "$build/verda" --frame-stats="$work/stats.txt" > /dev/null 2>&1 & game=$!
  sleep 6
}
stop() {
  kill "$game"; wait "$game" || true; game=""
  grep '^game time played' "$work/stats.txt" || true
}

play "$build" "$level"
measure "title"
window=$(xdotool search --name 'V.E.R.D.A' | head -1)
xdotool windowunmap --sync "$window"; sleep 1
measure "title, window hidden"
xdotool windowmap --sync "$window"; sleep 1
click 1.2 -0.087; sleep 2
measure "about"
xdotool key Escape; sleep 2
click 1.2 0.5; sleep 2
measure "options"
xdotool key Escape; sleep 2
click 1.05 -0.77; sleep 3
measure "level $level, x1"
xdotool key f key f; sleep 1
measure "level $level, x4"
xdotool key Escape; sleep 2
measure "pause"
stop

# The screens after a level played without a move: level 1 won, level 2 lost, and the last
# level won, which finishes the game.
mkdir -p "$work/archive" "$work/results"
(cd "$work/archive" && cmake -E tar xf "$build/assets.zip")
cp "$root/tests/fixtures/levels/outgrown.level" "$work/archive/assets/levels/level.1"
cp "$root/tests/fixtures/levels/overrun.level" "$work/archive/assets/levels/level.2"
cp "$root/tests/fixtures/levels/outgrown.level" "$work/archive/assets/levels/level.49"
(cd "$work/archive" && cmake -E tar cf "$work/results/assets.zip" --format=zip assets)
for ending in "1 level completed" "2 level failed" "49 game finished"; do
  play "$work/results" "${ending%% *}"
  click 1.05 -0.77; sleep 2
  xdotool key f key f; sleep 12
  measure "${ending#* }"
  stop
done
