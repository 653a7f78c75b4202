#!/usr/bin/env bash
# Runs every fuzz target (or the ones named) for a fixed time over its seed corpus.
#
#   tests/fuzz/run.sh BUILD_DIR SECONDS [TARGET ...]
#
# BUILD_DIR is a build configured with clang and -DVERDA_FUZZ=ON. New inputs go to
# BUILD_DIR/fuzz/TARGET/corpus, never into the seeds kept here; a crash leaves its input in
# BUILD_DIR/fuzz/TARGET/ and fails the run.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:?usage: run.sh BUILD_DIR SECONDS [TARGET ...]}
seconds=${2:?usage: run.sh BUILD_DIR SECONDS [TARGET ...]}
shift 2
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(BraceParser LevelLoader SettingsReader ArchiveReader TextLayout OggReader)

# The seeds of each target: our own assets and test fixtures, and the samples kept here.
seeds() {
  case "$1" in
    BraceParser) echo "$root/assets/levels $root/tests/fixtures/levels $here/corpus/settings" ;;
    LevelLoader) echo "$root/assets/levels $root/tests/fixtures/levels" ;;
    SettingsReader) echo "$here/corpus/settings" ;;
    ArchiveReader) echo "$here/corpus/archive" ;;
    TextLayout) echo "$here/corpus/text" ;;
    OggReader) echo "$here/corpus/ogg" ;;
  esac
}

# One target a core at a time; each is waited for by its own process id.
fuzz() {
  local target=$1 work="$build/fuzz/$1"
  mkdir -p "$work/corpus"
  # shellcheck disable=SC2046
  "$build/tests/fuzz/verda-fuzz-$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$work/" -timeout=10 -rss_limit_mb=1024 \
    "$work/corpus" $(seeds "$target") > "$work/log" 2>&1
}

report() {
  local target=$1 status=$2 work="$build/fuzz/$1"
  echo "== $target for ${seconds}s"
  if [ "$status" -ne 0 ]; then
    echo "$target failed; its input and log are in $work" >&2
    tail -n 40 "$work/log" >&2
    failed=1
  fi
  grep -E '^stat::number_of_executed_units|^#[0-9]+ *DONE' "$work/log" || true
}

failed=0
slots=$(nproc)
for ((first = 0; first < ${#targets[@]}; first += slots)); do
  batch=("${targets[@]:first:slots}")
  pids=()
  for target in "${batch[@]}"; do
    fuzz "$target" &
    pids+=($!)
  done
  for i in "${!batch[@]}"; do
    status=0
    wait "${pids[$i]}" || status=$?
    report "${batch[$i]}" "$status"
  done
done
exit $failed
