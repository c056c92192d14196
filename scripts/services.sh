#!/usr/bin/env bash
# Fresh machine to a running game-services server, in one command: set-up, build, serve.
#   scripts/services.sh [lavaclimb-services flags...]
# Without flags it keeps its data in build/services/lavaclimb-services.db, listens on
# 127.0.0.1:8427 and lets the web build's page (scripts/web.sh, http://127.0.0.1:8080) call it;
# any flag given replaces those defaults (see lavaclimb-services --help). It prints the URL to
# give the game: ./build/lavaclimb --services URL
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh >/dev/null
if [[ $# -eq 0 ]]; then
    mkdir -p build/services
    set -- --data build/services/lavaclimb-services.db --port 8427 \
        --allow-origin http://127.0.0.1:8080 --allow-origin http://localhost:8080
fi
exec ./build/lavaclimb-services "$@"
