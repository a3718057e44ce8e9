#!/usr/bin/env bash
# The libraries of the browser build, compiled with Emscripten from Debian's
# own source packages (Emscripten's ports download at build time, which a
# closed network refuses). Sourced by tools/web.sh.
#
# Everything lands under one folder outside the clone, so a clean clone on
# the same machine reuses it:
#   $QUIZ_WEB_CACHE (default ~/.cache/picture-quiz-web)
#     apt/                 a private deb-src list; the machine's apt setup stays as it is
#     emscripten-VERSION/  the project's Emscripten config and its system-library cache
#     prefix-KEY/          the libraries; KEY names the source versions and this recipe
# quiz_web_prefix sets QUIZ_WEB_PREFIX and EM_CONFIG (exported).

# Raise when a flag below changes: the prefix is built again.
QUIZ_WEB_RECIPE=1
QUIZ_WEB_SOURCES=(zlib libpng1.6 freetype harfbuzz libsdl2 libogg libvorbis pcre2 sqlite3 nlohmann-json3)

quiz_web_cache_root() {
  echo "${QUIZ_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/picture-quiz-web}"
}

# Debian's config keeps a read-only cache; ours lets the first build fill one.
quiz_web_emconfig() {
  local root ver dir
  root=$(quiz_web_cache_root)
  ver=$(emcc --version | sed -n '1s/.* \([0-9][0-9.]*\).*/\1/p')
  dir="$root/emscripten-$ver"
  mkdir -p "$dir/cache"
  if [ ! -f "$dir/config" ]; then
    sed 's/^FROZEN_CACHE *=.*/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten >"$dir/config.tmp"
    printf "\nCACHE = '%s'\n" "$dir/cache" >>"$dir/config.tmp"
    mv "$dir/config.tmp" "$dir/config"
  fi
  export EM_CONFIG="$dir/config"
  # Debian's emscripten needs Debian's node modules (acorn); a Node.js from
  # elsewhere does not look in their folder by itself.
  export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
  QUIZ_WEB_EMVERSION=$ver
}

quiz_web_apt() {
  local d sandbox=()
  d="$(quiz_web_cache_root)/apt"
  # As root, apt hands downloads to a user that cannot write our folders.
  [ "$(id -u)" -eq 0 ] && sandbox=(-o APT::Sandbox::User=root)
  apt-get -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$d/parts" -o Dir::State::Lists="$d/lists" \
    -o Dir::Cache="$d/cache" "${sandbox[@]}" "$@"
}

# deb-src lines for the archives apt already uses, in a list of our own.
quiz_web_apt_update() {
  local d f
  d="$(quiz_web_cache_root)/apt"
  mkdir -p "$d/parts" "$d/lists/partial" "$d/cache/archives/partial"
  rm -f "$d/parts/"*
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" >"$d/parts/$(basename "$f")"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -n 's/^deb \(.*\)/deb-src \1/p' "$f" >"$d/parts/$(basename "$f")"
  done
  quiz_web_apt update -qq >/dev/null
}

quiz_web_prefix() {
  quiz_web_emconfig
  local root key dscs
  root=$(quiz_web_cache_root)
  mkdir -p "$root"
  exec 9>"$root/.lock"
  flock 9
  quiz_web_apt_update
  # The versions apt would fetch now, without fetching them.
  dscs=$(quiz_web_apt source --print-uris "${QUIZ_WEB_SOURCES[@]}" 2>/dev/null | awk '$2 ~ /\.dsc$/ {print $2}' | sort)
  if [ -z "$dscs" ]; then
    echo "web: no Debian source packages found (is a deb-src archive reachable?)" >&2
    flock -u 9
    return 1
  fi
  key=$(printf '%s\n' "$dscs" "emscripten $QUIZ_WEB_EMVERSION" "recipe $QUIZ_WEB_RECIPE" | sha256sum | cut -c1-16)
  QUIZ_WEB_PREFIX="$root/prefix-$key"
  export QUIZ_WEB_PREFIX
  if [ -f "$QUIZ_WEB_PREFIX/.complete" ]; then
    flock -u 9
    return 0
  fi
  echo "web: building the libraries into $QUIZ_WEB_PREFIX (once per machine; several minutes)"
  local log="$root/prefix-$key.log"
  # A process of its own, so that its first failing step stops it.
  if ! bash "${BASH_SOURCE[0]}" build "$QUIZ_WEB_PREFIX" "$dscs" >"$log" 2>&1; then
    tail -30 "$log"
    echo "web: building the libraries failed; the whole log is $log" >&2
    flock -u 9
    return 1
  fi
  printf '%s\n' "$dscs" >"$QUIZ_WEB_PREFIX/.complete"
  # Older prefixes go: only the one this checkout needs is kept.
  find "$root" -maxdepth 1 -name 'prefix-*' ! -name "prefix-$key*" -exec rm -rf {} +
  flock -u 9
}

# One library: its steps run in its unpacked source folder. A library that
# was built before (an interrupted first run) is not built again.
quiz_web_lib() {  # NAME STEP-FUNCTION
  local name=$1 dsc
  [ -f "$P/.built-$name" ] && return 0
  echo "== $name"
  rm -rf "$SRC/$name"
  dsc=$(printf '%s\n' $DSCS | grep "^${name}_")
  (cd "$SRC" && dpkg-source --no-check -x "$dsc" "$name" >/dev/null)
  (cd "$SRC/$name" && "$2")
  rm -rf "${SRC:?}/$name"
  touch "$P/.built-$name"
}

quiz_web_cmake() {  # [cmake args...], in the source folder
  emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_INSTALL_PREFIX="$P" \
    -DCMAKE_FIND_ROOT_PATH="$P" -DCMAKE_PREFIX_PATH="$P" -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build build-web --parallel "$JOBS"
  cmake --install build-web
}

# zlib's Debian tarball lacks win32/, which its CMake wants.
build_zlib() { emconfigure ./configure --static --prefix="$P" && emmake make -j"$JOBS" install; }
build_libpng1.6() {
  quiz_web_cmake -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$P"
}
# Only TrueType outlines are read: no colour fonts. zlib is the prefix's
# (left out, FreeType would compile a copy of its own, whose names clash).
build_freetype() {
  quiz_web_cmake -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON -DZLIB_ROOT="$P"
}
build_harfbuzz() {
  quiz_web_cmake -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF
}
# No threads in the page: the engine runs its pool inline.
build_libsdl2() { quiz_web_cmake -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF; }
# libogg's CMake finds no 16-bit type under Emscripten; its configure does
# (whose config.sub knows the target as plain wasm32).
build_libogg() {
  emconfigure ./configure --host=wasm32 --disable-shared --prefix="$P" &&
    emmake make -j"$JOBS" install
}
build_libvorbis() {
  emconfigure ./configure --host=wasm32 --disable-shared --disable-oggtest --disable-docs \
    --disable-examples --with-ogg="$P" --prefix="$P" && emmake make -j"$JOBS" install
}
build_pcre2() {
  quiz_web_cmake -DPCRE2_BUILD_PCRE2GREP=OFF -DPCRE2_BUILD_TESTS=OFF -DPCRE2_SUPPORT_JIT=OFF -DPCRE2_SHOW_REPORT=OFF
}
build_nlohmann-json3() { quiz_web_cmake -DJSON_BuildTests=OFF -DJSON_Install=ON; }
# SQLite's amalgamation is generated from its source tree by a native build
# (tclsh), then compiled alone.
build_sqlite3() {
  ./configure >/dev/null && make sqlite3.c
  emcc $CFLAGS -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 -c sqlite3.c -o sqlite3.o
  mkdir -p "$P/include" "$P/lib/pkgconfig"
  emar rcs "$P/lib/libsqlite3.a" sqlite3.o
  cp sqlite3.h sqlite3ext.h "$P/include/"
  local v
  v=$(sed -n 's/^#define SQLITE_VERSION *"\(.*\)"/\1/p' sqlite3.h)
  printf 'prefix=%s\nName: SQLite\nDescription: SQL database engine\nVersion: %s\nLibs: -L${prefix}/lib -lsqlite3\nCflags: -I${prefix}/include\n' \
    "$P" "$v" >"$P/lib/pkgconfig/sqlite3.pc"
}

quiz_web_build_prefix() {
  P=$1 DSCS=$2 JOBS=${QUIZ_JOBS:-$(nproc)}
  SRC="$(dirname "$P")/src"
  mkdir -p "$P" "$SRC"
  (cd "$SRC" && quiz_web_apt source --download-only "${QUIZ_WEB_SOURCES[@]}" >/dev/null)
  export CFLAGS="-Os" CXXFLAGS="-Os"
  local name
  for name in "${QUIZ_WEB_SOURCES[@]}"; do
    quiz_web_lib "$name" "build_$name"
  done
  rm -rf "$SRC"
}

if [ "${BASH_SOURCE[0]}" = "$0" ] && [ "${1:-}" = build ]; then
  set -euo pipefail
  quiz_web_build_prefix "$2" "$3"
fi
