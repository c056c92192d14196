#!/usr/bin/env bash
# The game for the browser: builds WebAssembly with Debian's emscripten into build-web/ (index.html,
# page.js, lavaclimb.js, lavaclimb.wasm and lavaclimb.data, the packed content, pictures, sounds and
# fonts), and the app around it: the manifest, icons, splash and the service worker, stamped with
# the version (web/stamp.mjs).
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

  pack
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
    -DLAVACLIMB_NATIVE_ASSETS="$root/build/assets" -DLAVACLIMB_WEB_PACK="$out/pack" >"$out.configure.log" 2>&1 ||
    { tail -30 "$out.configure.log" >&2; exit 1; }
  rm -f "$out.configure.log"
  cmake --build "$out/cmake" -j"$jobs" --target lavaclimb >"$out.build.log" 2>&1 ||
    { grep -E 'error|warning' "$out.build.log" | head -40 >&2; tail -20 "$out.build.log" >&2; exit 1; }
  # The build stays free of warnings, in the browser build too.
  if grep -q 'warning:' "$out.build.log"; then grep 'warning:' "$out.build.log" | sort -u | head -20 >&2; fi
  rm -f "$out.build.log"

  rm -f "$out"/*.gz "$out"/icons/*.gz
  for f in lavaclimb.js lavaclimb.wasm lavaclimb.data; do cp "$out/cmake/$f" "$out/$f"; done
  cp web/index.html web/page.js web/sw.js web/manifest.webmanifest "$out/"
  cp build/assets/Loading/screen1.png "$out/splash.png"
  rm -rf "$out/icons"
  cp -r build/assets/Web "$out/icons"
  local version
  version="$(node web/stamp.mjs "$out")"
  local size packed
  size="$(cat "$out"/index.html "$out"/page.js "$out"/lavaclimb.{js,wasm,data} | wc -c)"
  packed=0
  for f in index.html page.js lavaclimb.js lavaclimb.wasm lavaclimb.data; do
    if [ -f "$out/$f.gz" ]; then packed=$((packed + $(wc -c <"$out/$f.gz"))); else packed=$((packed + $(wc -c <"$out/$f"))); fi
  done
  echo "web: built $out, version $version (download $((packed / 1024)) KiB compressed, $((size / 1024)) KiB as files)"
}

# The tree packed into lavaclimb.data, laid out in build-web/pack/: the content with its JSON
# written without spaces, the pictures and sounds (less the page's own icons), and the two DejaVu
# fonts cut down to the alphabets and signs a player's name or the game's texts may hold. Its stamp
# is touched only when something in it changed, which links the program again.
pack() {
  local next="$out/pack.next"
  rm -rf "$next"
  mkdir -p "$next/assets/Fonts"
  cp -r content "$next/content"
  rm -rf "$next/content/proofs" # the climbs' proofs are for the tests
  python3 - "$next/content" <<'PY'
import json, pathlib, sys
for f in pathlib.Path(sys.argv[1]).rglob('*.json'):
    f.write_text(json.dumps(json.loads(f.read_text(encoding='utf-8')), ensure_ascii=False, separators=(',', ':')), encoding='utf-8')
PY
  (cd build/assets && find . -mindepth 1 -maxdepth 1 ! -name Web ! -name '.*' -exec cp -r {} "$next/assets/" \;)
  local font
  for font in DejaVuSans DejaVuSans-Bold; do
    pyftsubset "/usr/share/fonts/truetype/dejavu/$font.ttf" --output-file="$next/assets/Fonts/$font.ttf" \
      --unicodes='U+0020-007E,U+00A0-024F,U+0300-036F,U+0370-03FF,U+0400-04FF,U+2000-206F,U+20A0-20CF,U+2100-214F,U+2190-21FF,U+2200-22FF,U+2460-24FF,U+25A0-25FF,U+2600-27BF' 2>/dev/null
  done
  if [ -d "$out/pack" ] && diff -rq "$out/pack" "$next" >/dev/null; then
    rm -rf "$next"
  else
    rm -rf "$out/pack"
    mv "$next" "$out/pack"
    touch "$out/pack.stamp"
  fi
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
