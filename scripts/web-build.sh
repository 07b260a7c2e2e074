#!/usr/bin/env bash
# Builds the web page with emscripten's toolchain (Debian's emscripten, its
# system libraries prebuilt): the program and its monitor for the page, the
# engine-level layers' unit tests as wasm for node, and the site folder
# BUILD_DIR/site (index.html, its script and style, smooth98.js and
# smooth98.wasm) that any static host can serve. It fails when the site is
# larger than 1.5 MB, or 500 KB gzipped.
#
#   scripts/web-build.sh [BUILD_DIR]     (default build-web)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-web}
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
[ -f "$toolchain" ] || { echo "error: emscripten is not installed (scripts/install-deps.sh --web)" >&2; exit 1; }
# Debian's emscripten links through node scripts that need node's packages
# from /usr/share/nodejs (acorn among them).
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export EM_CACHE=${EM_CACHE:-/usr/share/emscripten/cache}
# The unit tests run under node, which (20) runs emscripten's output only
# without its own fetch.
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
      -DSMOOTH98_WERROR=ON "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch" \
      >/dev/null
cmake --build "$build" --parallel "$(nproc)"
scripts/web-site-size.sh "$build/site"
