#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
quiz_install_deps
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUIZ_TESTS=OFF -DQUIZ_BENCH=OFF >/dev/null
cmake --build build --parallel "${QUIZ_JOBS:-$(nproc)}" --target quiz
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  out="$(mktemp -d)"
  echo "No display found: a bot plays 12 questions headless instead."
  ./build/quiz --headless --data-dir "$out/data" --seed 7 --autoplay 12 --screenshot "$out/result.png" \
    --log "$out/quiz.log" "$@" >/dev/null
  echo "Screenshot of the result: $out/result.png (log: $out/quiz.log)"
  exit 0
fi
exec ./build/quiz "$@"
