#!/usr/bin/env bash
# Builds the libraries the web build links (SDL2, SDL2_image, SDL2_ttf with FreeType, SDL2_mixer)
# as WebAssembly from Debian's source packages, with Debian's emscripten. Emscripten's own
# ports would fetch their sources from the internet; the Debian sources come through apt instead.
#
# Each library is installed into its own folder of the cache, named by its source package and
# version (~/.cache/lavaclimb-web/libsdl2-2.26.5+dfsg-1/), so a machine that built a version once
# skips it. Prints the cache folder of each library as NAME=DIR lines for scripts/web.sh.
set -euo pipefail

cache="${LAVACLIMB_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lavaclimb-web}"
jobs="${LAVACLIMB_JOBS:-2}"
mkdir -p "$cache"

# The newest version of a source package that apt knows (needs the deb-src entry of setup.sh --web).
source_version() {
  apt-cache showsrc --only-source "$1" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -V | tail -1
}

# build NAME SOURCE_PACKAGE CMAKE_ARGS...: fetches, configures, builds and installs one library.
build() {
  local name="$1" pkg="$2"
  shift 2
  local version
  version="$(source_version "$pkg")"
  if [ -z "$version" ]; then
    echo "web-libs: apt knows no source package $pkg (run scripts/setup.sh --web)" >&2
    exit 1
  fi
  local prefix="$cache/$pkg-$version"
  echo "$name=$prefix"
  [ -f "$prefix/.built" ] && return 0

  echo "web-libs: building $pkg $version" >&2
  local work
  work="$(mktemp -d "$cache/.work-$pkg.XXXXXX")"
  (
    cd "$work"
    apt-get source -q "$pkg=$version" >/dev/null 2>"$work/apt.log" || { cat "$work/apt.log" >&2; exit 1; }
    local src
    src="$(find . -mindepth 1 -maxdepth 1 -type d | head -1)"
    rm -rf "$prefix"
    emcmake cmake -S "$src" -B build -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
      -DBUILD_SHARED_LIBS=OFF "$@" >"$work/configure.log" 2>&1 || { tail -40 "$work/configure.log" >&2; exit 1; }
    cmake --build build -j"$jobs" >"$work/build.log" 2>&1 || { tail -40 "$work/build.log" >&2; exit 1; }
    cmake --install build >"$work/install.log" 2>&1 || { tail -40 "$work/install.log" >&2; exit 1; }
  )
  rm -rf "$work"
  touch "$prefix/.built"
}

dir_of() { sed -n "s/^$1=//p"; }

sdl2="$(build SDL2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF | dir_of SDL2)"
sdl2cfg="$sdl2/lib/cmake/SDL2"
echo "SDL2=$sdl2"

freetype="$(build FREETYPE freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON | dir_of FREETYPE)"
echo "FREETYPE=$freetype"

# PNG and JPEG through the bundled stb_image; the game only loads PNG pictures.
build SDL2_IMAGE libsdl2-image -DSDL2_DIR="$sdl2cfg" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_JPG_SAVE=OFF

build SDL2_TTF libsdl2-ttf -DSDL2_DIR="$sdl2cfg" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_HARFBUZZ=OFF -DFREETYPE_LIBRARY="$freetype/lib/libfreetype.a" \
  -DFREETYPE_INCLUDE_DIRS="$freetype/include/freetype2" \
  -DFREETYPE_INCLUDE_DIR_ft2build="$freetype/include/freetype2" \
  -DFREETYPE_INCLUDE_DIR_freetype2="$freetype/include/freetype2"

# The game's sounds are Ogg Vorbis, which SDL_mixer decodes with its bundled stb_vorbis; every codec
# that needs another library stays out.
build SDL2_MIXER libsdl2-mixer -DSDL2_DIR="$sdl2cfg" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON

# Box2D is not among them: both builds compile it with the game (cmake/box2d.cmake).
