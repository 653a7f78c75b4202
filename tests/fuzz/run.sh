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

failed=0
for target in "${targets[@]}"; do
  work="$build/fuzz/$target"
  mkdir -p "$work/corpus"
  echo "== $target for ${seconds}s"
  # shellcheck disable=SC2046
  if ! "$build/tests/fuzz/verda-fuzz-$target" -max_total_time="$seconds" -print_final_stats=1 \
       -artifact_prefix="$work/" -timeout=10 -rss_limit_mb=1024 \
       "$work/corpus" $(seeds "$target") > "$work/log" 2>&1; then
    echo "$target failed; its input and log are in $work" >&2
    tail -n 40 "$work/log" >&2
    failed=1
  fi
  grep -E '^stat::number_of_executed_units|^#[0-9]+ *DONE' "$work/log" || true
done
exit $failed
