#!/usr/bin/env bash
# A throw-away PostgreSQL (Debian's package) in a folder of its own, reached only through a Unix
# socket in that folder, for the services' tests, benches and reliability runs.
#   scripts/postgres-temp.sh run COMMAND [ARGS...]   start one, run COMMAND with
#                                                     LAVACLIMB_TEST_POSTGRES set, remove it after
#   scripts/postgres-temp.sh start DIR | stop DIR | restart DIR [fast|immediate]
# start prints the connection string. PostgreSQL refuses to run as root: as root the cluster
# belongs to the postgres user.
set -euo pipefail

bin=${LAVACLIMB_POSTGRES_BIN:-/usr/lib/postgresql/15/bin}
[[ -x "$bin/initdb" ]] || { echo "postgres-temp: no PostgreSQL in $bin (scripts/setup.sh installs it)" >&2; exit 2; }

as_owner() {
    if [[ "$(id -u)" -eq 0 ]]; then runuser -u postgres -- "$@"; else "$@"; fi
}

conninfo() { echo "host=$1 port=5432 user=postgres dbname=postgres"; }

start() {
    local dir=$1
    mkdir -p "$dir"
    [[ "$(id -u)" -eq 0 ]] && chown postgres: "$dir"
    chmod 700 "$dir"
    if [[ ! -f "$dir/data/PG_VERSION" ]]; then
        # trust is safe here: the only way in is the socket inside this private folder.
        as_owner "$bin/initdb" -D "$dir/data" -U postgres -A trust --no-sync >"$dir/initdb.log" 2>&1 ||
            { cat "$dir/initdb.log" >&2; exit 1; }
    fi
    as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
        -o "-k $dir -c listen_addresses= -p 5432 -c max_connections=300 -c shared_buffers=128MB" start >/dev/null ||
        { cat "$dir/server.log" >&2; exit 1; }
    conninfo "$dir"
}

stop() {
    [[ -f "$1/data/postmaster.pid" ]] && as_owner "$bin/pg_ctl" -D "$1/data" -m fast -w stop >/dev/null || true
}

case "${1:-}" in
    start) start "$2" ;;
    stop) stop "$2" ;;
    restart)
        as_owner "$bin/pg_ctl" -D "$2/data" -m "${3:-fast}" -w stop >/dev/null
        start "$2" >/dev/null
        ;;
    run)
        shift
        dir=$(mktemp -d /tmp/lc-postgres.XXXXXX)
        trap 'stop "$dir"; rm -rf "$dir"' EXIT
        LAVACLIMB_TEST_POSTGRES=$(start "$dir")
        export LAVACLIMB_TEST_POSTGRES
        "$@"
        ;;
    *)
        echo "usage: scripts/postgres-temp.sh run COMMAND... | start DIR | stop DIR | restart DIR [fast|immediate]" >&2
        exit 2
        ;;
esac
