#!/usr/bin/env bash
# The services' performance figures: mixed traffic from many clients on loopback, on SQLite and
# on PostgreSQL side by side, then the top ten and a player's rank on a board of a million scores.
#   scripts/bench-services.sh [--seconds 60] [--clients 200] [--rate 2000] [--players 1000000]
# The server (and its PostgreSQL) run on two cores (CPUs 0 and 1) when the machine has four or
# more; the load tool runs on the others. Each store gets a paced run at --rate requests a
# second, then an unpaced one that shows how far it goes.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=60 clients=200 rate=2000 players=1000000
while [[ $# -gt 0 ]]; do
    case "$1" in
        --seconds) seconds=$2 ;;
        --clients) clients=$2 ;;
        --rate) rate=$2 ;;
        --players) players=$2 ;;
        *) echo "usage: scripts/bench-services.sh [--seconds N] [--clients N] [--rate N] [--players N]" >&2; exit 2 ;;
    esac
    shift 2
done
./scripts/setup.sh
./scripts/build.sh >/dev/null

server_cpus="" tool_cpus=""
if [[ $(nproc) -ge 4 ]]; then
    server_cpus="taskset -c 0,1"
    tool_cpus="taskset -c 2-$(($(nproc) - 1))"
fi
work=$(mktemp -d /tmp/lc-bench-services.XXXXXX)
pg_dir=$(mktemp -d /tmp/lc-bench-postgres.XXXXXX) # apart: it belongs to the postgres user
server_pid=""
cleanup() {
    [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    ./scripts/postgres-temp.sh stop "$pg_dir" 2>/dev/null || true
    rm -rf "$work" "$pg_dir"
}
trap cleanup EXIT

# Starts the server on the given store; sets url.
serve() {
    # The load is of the store: scores go in as numbers, without runs to replay.
    $server_cpus ./build/lavaclimb-services "$@" --port 0 --rate-address 0 --rate-account 0 --unverified-scores \
        --signups-per-hour 0 --log-level error >"$work/server.out" &
    server_pid=$!
    for _ in $(seq 100); do
        url=$(sed -n 's/.*serving \([^ ]*\) .*/\1/p' "$work/server.out")
        [[ -n "$url" ]] && return 0
        sleep 0.1
    done
    echo "bench-services: the server did not start" >&2
    exit 1
}
unserve() { kill "$server_pid"; wait "$server_pid" || true; server_pid=""; }

pg=$($server_cpus ./scripts/postgres-temp.sh start "$pg_dir")
psql -q "$pg" -c "CREATE DATABASE bench_load" -c "CREATE DATABASE bench_board"

for store in sqlite postgresql; do
    if [[ $store == sqlite ]]; then args=(--data "$work/load.db"); else args=(--postgres "$pg dbname=bench_load"); fi
    serve "${args[@]}"
    echo "== $store: $clients clients, ${seconds} s, paced at $rate requests a second"
    $tool_cpus ./build/services-load load --url "$url" --clients "$clients" --seconds "$seconds" --rate "$rate" || true
    echo "== $store: $clients clients, ${seconds} s, as fast as answers come"
    $tool_cpus ./build/services-load load --url "$url" --clients "$clients" --seconds "$seconds" || true
    unserve
done

for store in sqlite postgresql; do
    if [[ $store == sqlite ]]; then args=(--data "$work/board.db"); else args=(--postgres "$pg dbname=bench_board"); fi
    echo "== $store: a board of $players scores"
    start=$(date +%s%N)
    ./build/services-load seed-board "${args[@]}" --players "$players" --sampled 1000
    echo "seeded in $((($(date +%s%N) - start) / 1000000)) ms"
    start=$(date +%s%N)
    serve "${args[@]}"
    echo "server up (standings loaded) in $((($(date +%s%N) - start) / 1000000)) ms"
    $tool_cpus ./build/services-load board --url "$url" --players "$players" --sampled 1000 --clients 8 --requests 20000
    unserve
done
