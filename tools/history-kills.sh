#!/usr/bin/env bash
# The answer history's kill test at length: the real program killed at
# random moments of its start and of play, hundreds of times, the file
# checked after each kill. The test command runs a short version of it.
#   bash tools/history-kills.sh [RUNS]   (default 400; needs build-test)
set -euo pipefail
cd "$(dirname "$0")/.."
QUIZ_HISTORY_KILLS="${1:-400}" build-test/tests/quiz_tests \
  --gtest_filter='HistoryRun.KilledAtAnyMomentTheHistoryStaysWholeWithEveryEndedGame'
