#!/usr/bin/env bash
# Installs the Debian packages the game, its tests and its tools build with,
# only those missing. Sourced by play.sh, test.sh and web.sh.
QUIZ_PACKAGES=(cmake make ninja-build g++ pkg-config libsdl2-dev libsdl2-image-dev libfreetype-dev libharfbuzz-dev libpng-dev
  xvfb xauth libpcre2-dev nlohmann-json3-dev libcurl4-openssl-dev libcpp-httplib-dev
  ffmpeg libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev libgtest-dev
  libbenchmark-dev libstb-dev libx11-dev desktop-file-utils appstream libvorbis-dev clang-14
  libclang-rt-14-dev gettext python3 wordnet-base
  emscripten libsqlite3-dev)

# The browser build and its tests (quiz_install_deps web): the
# tools that unpack and generate the libraries' sources, Chromium. Node.js
# and npm count as there when their commands are (a newer Node.js than
# Debian's may be installed).
QUIZ_WEB_PACKAGES=(dpkg-dev tcl chromium)

quiz_install_deps() {
  local missing=() wanted=("${QUIZ_PACKAGES[@]}")
  if [ "${1:-}" = web ]; then
    wanted+=("${QUIZ_WEB_PACKAGES[@]}")
    command -v node >/dev/null || wanted+=(nodejs)
    command -v npm >/dev/null || wanted+=(npm)
  fi
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

# A folder's pinned npm packages (its package-lock.json), installed with npm
# ci when missing or when the lock changed; npm keeps its downloads in its own
# cache, so a later install needs no network.
quiz_install_node_modules() {
  local dir=$1 stamp
  stamp="$dir/node_modules/.lock-$(sha256sum "$dir/package-lock.json" | cut -c1-16)"
  [ -f "$stamp" ] && return 0
  echo "Installing the npm packages of $dir"
  (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error) && touch "$stamp"
}
