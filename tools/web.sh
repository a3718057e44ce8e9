#!/usr/bin/env bash
# The game in a browser. Installs what is missing, builds the libraries once
# (into a folder outside the clone, see tools/web/prefix.sh), builds the game
# into build-web/ and serves it on http://127.0.0.1:8000/.
#   bash tools/web.sh          build and serve (QUIZ_WEB_PORT for another port)
#   bash tools/web.sh build    build only
#   bash tools/web.sh test     build, then run the browser tests (tests/web)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
quiz_install_deps web
source tools/web/prefix.sh
quiz_web_prefix

EM_PKG_CONFIG_PATH="$QUIZ_WEB_PREFIX/lib/pkgconfig:$QUIZ_WEB_PREFIX/share/pkgconfig"
export EM_PKG_CONFIG_PATH
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUIZ_TESTS=OFF -DQUIZ_BENCH=OFF \
  -DCMAKE_FIND_ROOT_PATH="$QUIZ_WEB_PREFIX" -DCMAKE_PREFIX_PATH="$QUIZ_WEB_PREFIX" >/dev/null
cmake --build build-web --parallel "${QUIZ_JOBS:-$(nproc)}"

case "${1:-serve}" in
  build) ;;
  test)
    quiz_install_node_modules tests/web
    node --test tests/web/*.test.mjs
    ;;
  serve) exec node tools/web/serve.mjs build-web "${QUIZ_WEB_PORT:-8000}" ;;
  *)
    echo "usage: bash tools/web.sh [serve|build|test]" >&2
    exit 2
    ;;
esac
