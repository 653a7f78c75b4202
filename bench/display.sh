# Sourced by the bench scripts that drive the real game under an X server of their own. Set
# display (":N"), width, height and scratch (a temporary folder) first; then start_display
# starts Xvfb on that display and screen, and the script's exit ends the game ($game) and the
# server, each by its own process id, and removes the scratch folder.
xvfb="" game=""
finish() {
  [ -n "$game" ] && kill "$game" 2>/dev/null && wait "$game" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$scratch"
}
trap finish EXIT
trap 'exit 1' INT TERM

start_display() {
  Xvfb "$display" -screen 0 "${width}x${height}x24" -nolisten tcp > /dev/null 2>&1 & xvfb=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
  export DISPLAY=$display
}
