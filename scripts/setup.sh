#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing Lava Climb need.
#   ./scripts/setup.sh             the native build, the game and every native test (scripts/test.sh)
#   ./scripts/setup.sh --web       and the browser build (scripts/web.sh)
#   ./scripts/setup.sh --web-test  and the browser build's test in headless Chromium (scripts/test-web.sh)
# Safe to run again: it installs only what is missing and says nothing when all is there.
set -euo pipefail

web=0
web_test=0
for arg in "$@"; do
  case "$arg" in
    --web) web=1 ;;
    --web-test) web=1 web_test=1 ;;
    *)
      echo "usage: scripts/setup.sh [--web | --web-test]" >&2
      exit 2
      ;;
  esac
done

packages=(
  build-essential cmake pkg-config git
  clang libclang-rt-14-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
  nlohmann-json3-dev
  # Box2D is compiled with the game from Debian's source package (apt-get source needs dpkg-dev),
  # and the install test packs a .deb whose library dependencies come from dpkg-shlibdeps.
  dpkg-dev
  # The online game services' client speaks HTTPS through libcurl.
  libcurl4-openssl-dev
  # The generated sounds are Ogg Vorbis: the generator encodes them, the sound test decodes them.
  libvorbis-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # The save files' interop tests run the reference side under Mono.
  mono-devel
  # The sound and window-replay tests play the game under a virtual display.
  xvfb xauth
  # The game-services server: HTTP(S), its two stores, and a PostgreSQL for its tests.
  libcpp-httplib-dev libsqlite3-dev libpq-dev libssl-dev postgresql openssl
)
if [ "$web" = 1 ]; then
  # The browser build; dpkg-dev (above) also unpacks the libraries' source packages for it.
  packages+=(emscripten node-acorn)
  # The page's fonts are cut down to the glyphs the game may show (pyftsubset), and its content
  # written without spaces (python3).
  packages+=(fonttools python3)
  # Emscripten runs its tools with node; a machine that already has a node of its own keeps it.
  command -v node >/dev/null || packages+=(nodejs)
fi
if [ "$web_test" = 1 ]; then
  # The browser test drives Debian's Chromium through puppeteer-core from npm.
  packages+=(chromium)
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
updated=0

# Both builds compile Box2D, and the browser build SDL2 and its friends, from Debian's source
# packages: apt needs a deb-src entry for the release the machine already uses.
if ! apt-cache showsrc --only-source libsdl2 2>/dev/null | grep -q '^Version:'; then
  src_list=""
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    src_list=/etc/apt/sources.list.d/lavaclimb-src.sources
    sed -e 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $sudo tee "$src_list" >/dev/null
  elif grep -qs '^deb ' /etc/apt/sources.list; then
    src_list=/etc/apt/sources.list.d/lavaclimb-src.list
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | $sudo tee "$src_list" >/dev/null
  fi
  [ -n "$src_list" ] && echo "setup: added Debian's source packages ($src_list)"
  $sudo apt-get update -q
  updated=1
fi

[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
[ "$updated" = 1 ] || $sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
