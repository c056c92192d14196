#!/usr/bin/env bash
# The services' reliability runs, with their counts:
#   1. the server killed (SIGKILL) at random moments during 1,000 slot commits and started again:
#      every acknowledged commit must be there and whole;
#   2. PostgreSQL restarted (fast, then immediate, i.e. a crash) under load: clients retry with
#      their idempotency keys and no acknowledged write may be lost;
#   3. the hostile-request tests (bad JSON, huge bodies, SQL in strings, forged secrets, other
#      accounts) on both stores.
#   scripts/services-reliability.sh [--commits 1000] [--seconds 30]   (KEEP=1 keeps its logs in /tmp)
set -euo pipefail
cd "$(dirname "$0")/.."
commits=1000 seconds=30
while [[ $# -gt 0 ]]; do
    case "$1" in
        --commits) commits=$2 ;;
        --seconds) seconds=$2 ;;
        *) echo "usage: scripts/services-reliability.sh [--commits N] [--seconds N]" >&2; exit 2 ;;
    esac
    shift 2
done
./scripts/setup.sh
./scripts/build.sh >/dev/null

work=$(mktemp -d /tmp/lc-reliability.XXXXXX)
pg_dir=$(mktemp -d /tmp/lc-reliability-postgres.XXXXXX)
server_pid=""
cleanup() {
    [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    ./scripts/postgres-temp.sh stop "$pg_dir" 2>/dev/null || true
    [[ -n "${KEEP:-}" ]] || rm -rf "$work" "$pg_dir"
}
trap cleanup EXIT
failed=0

echo "== kill -9 during $commits commits (SQLite)"
./build/services-load crash --program ./build/lavaclimb-services --data "$work/crash.db" --commits "$commits" --seed "$RANDOM" || failed=1

pg=$(./scripts/postgres-temp.sh start "$pg_dir")
./build/lavaclimb-services --postgres "$pg" --port 0 --rate-address 0 --rate-account 0 --signups-per-hour 0 --unverified-scores \
    --log-level error >"$work/server.out" 2>"$work/server.err" &
server_pid=$!
for _ in $(seq 100); do
    url=$(sed -n 's/.*serving \([^ ]*\) .*/\1/p' "$work/server.out")
    [[ -n "$url" ]] && break
    sleep 0.1
done
for mode in fast immediate; do
    echo "== PostgreSQL restarted ($mode) 3 times under load for ${seconds} s"
    ./build/services-load db-restarts --url "$url" --clients 16 --seconds "$seconds" --restarts 3 \
        --restart-command "./scripts/postgres-temp.sh restart $pg_dir $mode" || failed=1
done

echo "== hostile requests"
LAVACLIMB_TEST_POSTGRES=$pg ./build/test_server --gtest_brief=1 \
    --gtest_filter='*Hostile*:*Limited*:*Accounts.EveryRequest*:*Slots.OneAccount*:*Slots.AMalformed*:*Boards.BadScores*:*Achievements.WrongCalls*' |
    tail -1 || failed=1
exit $failed
