#!/usr/bin/env bash
# Installs what the game needs, builds it and runs the whole test suite: every test in the
# normal build (with its own Xvfb for the tests that need a display), the campaign's among
# them (race 0, played by the computer, wins every level, and wins each at a person's pace at
# the margin its rating gives and as written), then the unit tests and the real game's
# end-to-end tests again under AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer,
# the threaded code under ThreadSanitizer, and every fuzz target for 20 seconds over its seeds.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
jobs=$(nproc)

"$root/tools/bootstrap.sh" "$root/build" -DVERDA_CAMPAIGN_TEST=ON

# A private X server for the end-to-end tests; ended by its own process id.
xvfb_pid=
stop_xvfb() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null; true; }
trap stop_xvfb EXIT
for n in $(seq 90 130); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
  # -noreset: the server would otherwise reset, refusing connections for a moment, each time
  # its last client (a test's game) goes.
  Xvfb ":$n" -screen 0 1280x720x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
  if [ -e "/tmp/.X11-unix/X$n" ]; then export DISPLAY=":$n"; break; fi
  kill "$xvfb_pid" 2>/dev/null || true; xvfb_pid=
done
[ -n "$xvfb_pid" ] || { echo "test.sh: could not start Xvfb" >&2; exit 1; }

ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

"$root/tools/bootstrap.sh" "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug \
  -DVERDA_SANITIZE=address,undefined -DVERDA_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs" -L unit
# The real game under the same sanitizers, its leaks checked at its end; libraries stay loaded
# (tests/e2e/KeepLibrariesLoaded.cpp says why), so the shim comes before the ASan runtime.
LD_PRELOAD="$root/build-asan/tests/e2e/libverda-keep-libraries-loaded.so" \
  ASAN_OPTIONS=detect_leaks=1:verify_asan_link_order=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure -L e2e

# Only the suites that hold threaded tests are built under ThreadSanitizer.
cmake -S "$root" -B "$root/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DVERDA_SANITIZE=thread -DVERDA_BENCH=OFF
cmake --build "$root/build-tsan" --target verda-world-tests verda-unit-tests verda-audio-tests
TSAN_OPTIONS=halt_on_error=1 \
  ctest --test-dir "$root/build-tsan" --output-on-failure -j "$jobs" -L threads --no-tests=ignore

# The fuzz targets alone, built by clang, each run for 20 seconds over its seed corpus.
cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVERDA_FUZZ=ON -DVERDA_TESTS=OFF -DVERDA_BENCH=OFF
cmake --build "$root/build-fuzz" --target verda-fuzz-targets
"$root/tests/fuzz/run.sh" "$root/build-fuzz" 20
