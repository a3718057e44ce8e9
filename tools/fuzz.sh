#!/usr/bin/env bash
# Builds the libFuzzer targets in fuzz/ with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for SECONDS, at most JOBS at a
# time. New inputs go to build-fuzz/corpus/TARGET; a crash or a hang leaves
# its input in build-fuzz/findings/TARGET: copy it to fuzz/regressions/TARGET
# so the tests replay it from then on.
#   bash tools/fuzz.sh [SECONDS] [TARGET...]       (default 60 s, every target)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
quiz_install_deps
seconds="${1:-60}"
shift || true
jobs="${QUIZ_JOBS:-4}"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
  -DQUIZ_FUZZ=ON -DQUIZ_TESTS=OFF -DQUIZ_BENCH=OFF >/dev/null
cmake --build build-fuzz --target fuzz_all --parallel "$jobs"
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(bank session settings scene_settings mapping sheet picture sound script web_picture)
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
run_one() {
  local t="$1"
  mkdir -p "build-fuzz/corpus/$t" "build-fuzz/findings/$t"
  "build-fuzz/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$t/" \
    "build-fuzz/corpus/$t" "fuzz/corpus/$t" >"build-fuzz/$t.log" 2>&1 && status=ok || status=FOUND
  local finals
  finals=$(grep -E "^stat::number_of_executed_units|^stat::new_units_added" "build-fuzz/$t.log" | awk '{print $2}' | xargs)
  local cov
  cov=$(grep -oE "cov: [0-9]+ ft: [0-9]+" "build-fuzz/$t.log" | tail -1)
  echo "$t: $status; executions and new units: $finals; $cov; findings: $(ls "build-fuzz/findings/$t" | wc -l)"
}
export -f run_one
export seconds
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}'
