#!/usr/bin/env bash
# Fetches Debian's source of Box2D once per version into a cache outside the clone and prints its
# folder. Both the native and the browser build compile the physics from it with the game's own
# flags and trigonometry (cmake/box2d.cmake), so a run plays the same in either.
#   LAVACLIMB_SOURCE_CACHE   where the sources are kept (~/.cache/lavaclimb-src)
set -euo pipefail
cache="${LAVACLIMB_SOURCE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lavaclimb-src}"
pkg=box2d
version="$(apt-cache showsrc --only-source "$pkg" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -V | tail -1)"
if [ -z "$version" ]; then
  echo "box2d-source: apt knows no source package $pkg (run scripts/setup.sh, which adds the deb-src entry)" >&2
  exit 1
fi
dir="$cache/$pkg-$version"
if [ ! -f "$dir/.fetched" ]; then
  mkdir -p "$cache"
  work="$(mktemp -d "$cache/.work-$pkg.XXXXXX")"
  trap 'rm -rf "$work"' EXIT
  (cd "$work" && apt-get source -q "$pkg=$version" >apt.log 2>&1) || { cat "$work/apt.log" >&2; exit 1; }
  src="$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -1)"
  [ -f "$src/include/box2d/b2_math.h" ] || { echo "box2d-source: no Box2D headers in $src" >&2; exit 1; }
  rm -rf "$dir"
  mv "$src" "$dir"
  echo "$version" >"$dir/.fetched"
fi
echo "$dir"
