#!/usr/bin/env bash
# Fresh machine to a running game: set-up, build, play.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh
exec ./build/lavaclimb "$@"
