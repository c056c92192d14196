#!/usr/bin/env bash
# The browser build in a real browser: builds build-web/ (scripts/web.sh), then plays it in Debian's
# Chromium, headless, as a phone with a touch screen (tests/web/play.mjs, through puppeteer-core
# from npm; no browser is downloaded). Screenshots, the page's log and the frame times land in
# build-web/test/. Then the cross-build check (tests/web/cross.mjs): climbs recorded in the browser
# verify natively and the reverse, byte for byte. Then the page online (tests/web/online.mjs): it
# signs in to the native lavaclimb-services from build/ (or $LAVACLIMB_SERVICES), saves a run there,
# and the native game on a second data folder, joined to the same account, reads that save. Needs the
# native build for the pictures, savetool and the native game (scripts/build.sh).
#   LAVACLIMB_WEB_CLIMB_SECONDS   how long the recorded climb lasts (60)
#   LAVACLIMB_WEB_CORES=N         the browser on N cores of this machine only (taskset), seeing N
#                                 processors (tests/web/cores.c), as on an N-core machine
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh --web-test
./scripts/web.sh

# puppeteer-core as the lock file pins it; npm's own cache makes this quick after the first time.
if [ ! -f tests/web/node_modules/.package-lock.json ] ||
   ! cmp -s tests/web/package-lock.json tests/web/node_modules/.lavaclimb-lock; then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
  cp tests/web/package-lock.json tests/web/node_modules/.lavaclimb-lock
fi

cmake --build build -j"${LAVACLIMB_JOBS:-2}" --target savetool lavaclimb >/dev/null
export CHROMIUM="${CHROMIUM:-$(command -v chromium)}"
out=build-web/test
rm -rf "$out"
mkdir -p "$out"
if [ -n "${LAVACLIMB_WEB_CORES:-}" ]; then
  cores="$LAVACLIMB_WEB_CORES"
  [[ "$cores" =~ ^[1-9][0-9]?$ ]] || { echo "test-web: LAVACLIMB_WEB_CORES must be a number of cores" >&2; exit 2; }
  cc -shared -fPIC -O2 -o "$out/cores.so" tests/web/cores.c -ldl
  printf '#!/bin/sh\nexec taskset -c 0-%d env LD_PRELOAD=%s %s "$@"\n' "$((cores - 1))" "$(pwd)/$out/cores.so" "$CHROMIUM" >"$out/chromium"
  chmod +x "$out/chromium"
  export CHROMIUM="$(pwd)/$out/chromium"
  echo "web: the browser on $cores cores"
fi
cd tests/web
status=0
node play.mjs ../../build-web "../../$out" ../../build/savetool 2>&1 | sed 's/^\([0-9]* passed, [0-9]* failed\)$/web: \1/' ||
  status=1
node cross.mjs ../../build-web "../../$out" ../../build/lavaclimb 2>&1 | sed 's/^\([0-9]* passed, [0-9]* failed\)$/cross-build: \1/' ||
  status=1

cd ../..
services="${LAVACLIMB_SERVICES:-}"
# The native build makes the server by default; building it is also the check that it is there (a
# grep -q on the target list would stop the listing early, and pipefail would take that for "none").
if [ -z "$services" ] && cmake --build build -j"${LAVACLIMB_JOBS:-2}" --target lavaclimb-services lavaclimb >/dev/null 2>&1; then
  services="$(pwd)/build/lavaclimb-services"
fi
if [ -z "$services" ]; then
  echo "web: online test skipped (no lavaclimb-services in build/)"
else
  [ -x build/lavaclimb ] || cmake --build build -j"${LAVACLIMB_JOBS:-2}" --target lavaclimb >/dev/null
  (cd tests/web && node online.mjs ../../build-web "../../$out" ../../build/savetool "$services" ../../build/lavaclimb 2>&1 |
    sed 's/^\([0-9]* passed, [0-9]* failed\)$/web online: \1/') || status=1
fi
exit "$status"
