#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
quiz_install_deps
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUIZ_SANITIZE=ON >/dev/null
cmake --build build-test --parallel "${QUIZ_JOBS:-$(nproc)}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-test --output-on-failure --parallel "$(nproc)"
build-test/quizpack validate assets
# The catalogues hold every text of the code, and each compiles as shipped.
bash tools/po.sh check

# The browser build, and its tests in Debian's Chromium (tests/web): played
# by taps at a phone's size, resumed after a crash, started offline.
bash tools/web.sh test

# The tests whose work crosses threads, once more under ThreadSanitizer, in a
# build of their own that holds only them.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUIZ_TSAN=ON -DQUIZ_BENCH=OFF >/dev/null
cmake --build build-tsan --target quiz_thread_tests --parallel "${QUIZ_JOBS:-$(nproc)}"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tools/tsan.supp" \
  build-tsan/tests/quiz_thread_tests --gtest_brief=1

# The engine, the game and the scene compiled by Emscripten, as the browser
# build will (no link, no platform): about 30 s on two cores from scratch.
bash tools/em-check.sh

# The readers once more, built by clang: its UndefinedBehaviorSanitizer sees
# float-to-int overflows that gcc's misses. Every seed and regression input of
# fuzz/ is replayed through the fuzz targets (no fuzzing here: tools/fuzz.sh).
cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++-14 -DQUIZ_FUZZ=ON \
  -DQUIZ_TESTS=OFF -DQUIZ_BENCH=OFF >/dev/null
cmake --build build-clang --target fuzz_all --parallel "${QUIZ_JOBS:-$(nproc)}"
for dir in fuzz/corpus/*/; do
  t=$(basename "$dir")
  log="build-clang/replay-$t.log"
  # shellcheck disable=SC2046
  if ! build-clang/fuzz/fuzz_"$t" $(find fuzz/corpus/"$t" fuzz/regressions/"$t" -type f 2>/dev/null) >"$log" 2>&1; then
    cat "$log"
    echo "fuzz replay of $t failed"
    exit 1
  fi
  echo "fuzz replay of $t: $(grep -c '^Executed' "$log") inputs"
done
