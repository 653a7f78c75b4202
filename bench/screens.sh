#!/usr/bin/env bash
# The CPU the game takes on each screen a player may leave it on: the process's own CPU time
# (all its threads, from /proc/PID/stat) over some seconds on each screen, once its fade is over.
# One game shows the title, the title with the window hidden (unmapped, as when minimised),
# the about screen, level LEVEL at x1 and at x4, and its pause screen; a second one, over a
# copy of the archive whose level 1 is tests/fixtures/levels/outgrown.level (won in half a
# minute of game time without a move), the level-completed screen. Both run under their own
# Xvfb, in their own network namespace. Prints one line per screen: CPU seconds per second,
# the share of one core; and the game time each game played (its --frame-stats).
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

xvfb="" game=""
finish() {
  [ -n "$game" ] && kill "$game" 2>/dev/null && wait "$game" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT
trap 'exit 1' INT TERM

Xvfb "$display" -screen 0 "${width}x${height}x24" -nolisten tcp > /dev/null 2>&1 & xvfb=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
export DISPLAY=$display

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
  printf '{\n\tlevel: [%s0, 0],\n\tvolume: %s\n}\n' "$(for _ in $(seq "$won"); do printf '1, '; done)" \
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
click 1.05 -0.77; sleep 3
measure "level $level, x1"
xdotool key f key f; sleep 1
measure "level $level, x4"
xdotool key Escape; sleep 2
measure "pause"
stop

# The level-completed screen of a level won while nobody plays.
mkdir -p "$work/archive" "$work/results"
(cd "$work/archive" && cmake -E tar xf "$build/assets.zip")
cp "$root/tests/fixtures/levels/outgrown.level" "$work/archive/assets/levels/level.1"
(cd "$work/archive" && cmake -E tar cf "$work/results/assets.zip" --format=zip assets)
play "$work/results" 1
click 1.05 -0.77; sleep 2
xdotool key f key f; sleep 12
measure "level completed"
stop
