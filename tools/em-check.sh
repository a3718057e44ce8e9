#!/usr/bin/env bash
# Compiles the engine, the game and the scene with Debian's Emscripten
# (em++ 3.1.6: clang 14, libc++ 13), each file on its own, no link and no
# platform, so the browser build starts from code that builds. Incremental
# (ninja); a config of the project's own keeps Emscripten's cache in the
# build tree (the system's is read-only). Called by test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
out="$PWD/build-em"
# Headers from outside Emscripten's own, each linked in by name: em++ must
# never see /usr/include as a whole (glibc's headers). Add what new engine,
# game or scene code includes; folders are searched themselves too.
EM_HEADERS=(nlohmann pcre2.h freetype2 harfbuzz)

mkdir -p "$out/include" "$out/cache"
include=(-isystem "$out/include")
for h in "${EM_HEADERS[@]}"; do
  ln -sfn "/usr/include/$h" "$out/include/$h"
  [ -d "/usr/include/$h" ] && include+=(-isystem "$out/include/$h")
done
config="$out/emscripten.config"
{
  grep -v -e '^FROZEN_CACHE' -e '^CACHE' /usr/share/emscripten/.emscripten
  echo
  echo "FROZEN_CACHE = False"
  echo "CACHE = '$out/cache'"
} >"$config.new"
cmp -s "$config.new" "$config" && rm "$config.new" || mv "$config.new" "$config"
export EM_CONFIG="$config"

# Exceptions are caught only when built with -fexceptions; the browser build
# keeps them. Clang 14 takes libc++ 13's coroutines with a deprecation
# warning (engine/Compat.h).
flags="-std=c++20 -fexceptions -Wall -Wextra -Wno-deprecated-experimental-coroutine -I$PWD/src ${include[*]}"
{
  echo "rule em"
  echo "  command = em++ $flags -fsyntax-only -MD -MF \$out.d -MT \$out \$in && touch \$out"
  echo "  depfile = \$out.d"
  echo "  deps = gcc"
  echo "  description = em++ \$in"
  find src/engine src/game src/scene -name '*.cpp' | sort | while read -r f; do
    echo "build checked/${f%.cpp}.ok: em $PWD/$f"
  done
} >"$out/build.ninja"
ninja -C "$out" -j "${QUIZ_JOBS:-$(nproc)}" --quiet
echo "em++ check: $(find src/engine src/game src/scene -name '*.cpp' | wc -l) files of engine, game and scene compile"
