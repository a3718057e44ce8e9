#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
quiz_install_deps
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUIZ_TESTS=OFF -DQUIZ_BENCH=OFF >/dev/null
cmake --build build --parallel --target quiz
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running a short headless game instead (log below)."
  out="$(mktemp -d)"
  ./build/quiz --headless --data-dir "$out/data" --seed 7 --frames 600 --log "$out/quiz.log" "$@" || true
  cat "$out/quiz.log"
  exit 0
fi
exec ./build/quiz "$@"
