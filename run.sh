#!/usr/bin/env bash
# Installs what the game needs, builds it with its assets and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/tools/bootstrap.sh" "$root/build"
cd "$root/build"
exec ./verda "$@"
