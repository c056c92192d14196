#!/usr/bin/env bash
# The game for the browser: builds WebAssembly with Debian's emscripten into build-web/ (index.html,
# page.js, lavaclimb.js, lavaclimb.wasm and lavaclimb.data, the packed content, pictures, sounds and
# fonts).
#   ./scripts/web.sh                 build
#   ./scripts/web.sh serve [PORT]    build, then serve build-web/ on http://localhost:PORT (8080)
#   ./scripts/web.sh serve --lan [PORT]   the same, open to phones on this network
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
jobs="${LAVACLIMB_JOBS:-2}"
cache="${LAVACLIMB_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lavaclimb-web}"
out="$root/build-web"

# Debian's emscripten runs its JavaScript tools with the node on the PATH; when that node is not
# Debian's, it still has to find Debian's modules (acorn among them).
case ":${NODE_PATH:-}:" in
  *:/usr/share/nodejs:*) ;;
  *) export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs" ;;
esac

build() {
  ./scripts/setup.sh --web
  command -v emcmake >/dev/null || { echo "web: emscripten is missing (run scripts/setup.sh --web)" >&2; exit 1; }

  # The pictures and sounds are drawn by the native tool into build/assets (and redrawn when it
  # changed); the page packs them from there.
  if [ ! -f build/CMakeCache.txt ]; then
    echo "web: drawing the pictures and sounds (native assetgen)"
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
  fi
  cmake --build build -j"$jobs" --target assets >/dev/null

  # The libraries, built once per machine and version; NAME=DIR lines.
  local libs
  libs="$(LAVACLIMB_WEB_CACHE="$cache" LAVACLIMB_JOBS="$jobs" ./scripts/web-libs.sh)"
  lib() { printf '%s\n' "$libs" | sed -n "s/^$1=//p" | tail -1; }

  # nlohmann-json is headers only: Debian's copy, in a folder of its own so that emscripten never
  # sees the build machine's /usr/include.
  local json_version json
  json_version="$(dpkg-query -W -f='${Version}' nlohmann-json3-dev)"
  json="$cache/nlohmann-json3-$json_version"
  if [ ! -f "$json/.built" ]; then
    rm -rf "$json"
    mkdir -p "$json/include" "$json/share/cmake"
    cp -r /usr/include/nlohmann "$json/include/"
    cp -r /usr/share/cmake/nlohmann_json "$json/share/cmake/"
    touch "$json/.built"
  fi

  emcmake cmake -S . -B "$out/cmake" -DCMAKE_BUILD_TYPE=Release \
    -DLAVACLIMB_TESTS=OFF -DLAVACLIMB_BENCH=OFF \
    -DSDL2_DIR="$(lib SDL2)/lib/cmake/SDL2" \
    -DSDL2_image_DIR="$(lib SDL2_IMAGE)/lib/cmake/SDL2_image" \
    -DSDL2_ttf_DIR="$(lib SDL2_TTF)/lib/cmake/SDL2_ttf" \
    -DSDL2_mixer_DIR="$(lib SDL2_MIXER)/lib/cmake/SDL2_mixer" \
    -DFREETYPE_LIBRARY="$(lib FREETYPE)/lib/libfreetype.a" \
    -DFREETYPE_INCLUDE_DIRS="$(lib FREETYPE)/include/freetype2" \
    -DFREETYPE_INCLUDE_DIR_ft2build="$(lib FREETYPE)/include/freetype2" \
    -DFREETYPE_INCLUDE_DIR_freetype2="$(lib FREETYPE)/include/freetype2" \
    -Dnlohmann_json_DIR="$json/share/cmake/nlohmann_json" \
    -DLAVACLIMB_NATIVE_ASSETS="$root/build/assets" >"$out.configure.log" 2>&1 ||
    { tail -30 "$out.configure.log" >&2; exit 1; }
  rm -f "$out.configure.log"
  cmake --build "$out/cmake" -j"$jobs" --target lavaclimb >"$out.build.log" 2>&1 ||
    { grep -E 'error|warning' "$out.build.log" | head -40 >&2; tail -20 "$out.build.log" >&2; exit 1; }
  # The build stays free of warnings, in the browser build too.
  if grep -q 'warning:' "$out.build.log"; then grep 'warning:' "$out.build.log" | sort -u | head -20 >&2; fi
  rm -f "$out.build.log"

  for f in lavaclimb.js lavaclimb.wasm lavaclimb.data; do cp "$out/cmake/$f" "$out/$f"; done
  cp web/index.html web/page.js "$out/"
  local size
  size="$(cat "$out"/index.html "$out"/page.js "$out"/lavaclimb.{js,wasm,data} | wc -c)"
  echo "web: built $out (download $((size / 1024)) KiB)"
}

mkdir -p "$out"
case "${1:-build}" in
  build) build ;;
  serve)
    shift
    build
    exec node web/serve.mjs "$out" "$@"
    ;;
  *)
    echo "usage: scripts/web.sh [build | serve [--lan] [PORT]]" >&2
    exit 2
    ;;
esac
