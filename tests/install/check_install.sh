#!/usr/bin/env bash
# The installed game boots headless: `cmake --install` into a scratch prefix, and the .deb that CPack
# makes unpacked into a scratch root, each run from its own place with no source tree to fall back on.
# Usage: check_install.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/lc-install.XXXXXX")"
trap 'rm -rf "$work"' EXIT

fail() { echo "check_install: $*" >&2; exit 1; }

# A scene that only the installed content holds proves the game reads it, not the source tree's.
boot() { # ROOT PROGRAM
  local root="$1" program="$2" share="$1/share/lavaclimb"
  [ -x "$program" ] || fail "no program at $program"
  [ -f "$share/content/scenes/Boot.json" ] || fail "no content under $share"
  [ -f "$share/assets/UI/button.png" ] || fail "no pictures under $share"
  [ -f "$root/share/applications/lavaclimb.desktop" ] || fail "no desktop entry under $root"
  [ -f "$root/share/icons/hicolor/256x256/apps/lavaclimb.png" ] || fail "no icon under $root"
  cp "$share/content/scenes/Volcano.json" "$share/content/scenes/Installcheck.json"
  local out
  out="$(cd "$work" && "$program" --headless --scene Installcheck --frames 30 --data-dir "$work/data-$RANDOM" --log-level error)" ||
    fail "$program did not run the installed scene"
  echo "$out" | grep -q '^summary scene=Installcheck frames=30 ' || fail "unexpected summary: $out"
  out="$(cd "$work" && "$program" --headless --frames 120 --data-dir "$work/data-$RANDOM" --log-level error)" ||
    fail "$program did not boot"
  echo "$out" | grep -q '^summary scene=' || fail "no summary from the boot: $out"
  echo "$program: $out"
}

# 1. cmake --install into a prefix.
cmake --install "$build" --prefix "$work/prefix" >/dev/null
boot "$work/prefix" "$work/prefix/bin/lavaclimb"

# 2. The .deb: its fields, then its files unpacked into a root.
(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/pkg" >/dev/null) || fail "cpack failed"
deb="$(ls "$work"/pkg/lavaclimb_*.deb 2>/dev/null | head -n 1)"
[ -n "$deb" ] || fail "cpack made no .deb"
depends="$(dpkg-deb -f "$deb" Depends)"
# Box2D is compiled into the program (the same physics in every build), so no package of it.
for lib in libsdl2 fonts-dejavu-core; do
  echo "$depends" | grep -q "$lib" || fail "the package does not depend on $lib: $depends"
done
dpkg-deb -x "$deb" "$work/root"
boot "$work/root/usr" "$work/root/usr/bin/lavaclimb"
echo "check_install: $(basename "$deb") installs and boots"
