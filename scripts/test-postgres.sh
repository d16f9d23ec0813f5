# Sourced by test.sh: a throw-away PostgreSQL cluster on a Unix socket, for the database tests.
# Exports KELMO_PG_HOST (the socket folder), KELMO_PG_PORT, KELMO_PG_USER, KELMO_PG_PASSWORD and
# KELMO_PG_DATABASE; the tests create and drop their own databases on it.

pg_bin() { ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1; }

pg_as_owner() {
    if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

pg_start() {
    local bin; bin=$(pg_bin)
    [ -n "$bin" ] || { echo "PostgreSQL saknas"; return 1; }
    KELMO_PG_DIR=$(mktemp -d /tmp/kelmo-pg.XXXXXX)
    chmod 755 "$KELMO_PG_DIR"
    [ "$(id -u)" -eq 0 ] && chown postgres "$KELMO_PG_DIR"
    export KELMO_PG_HOST=$KELMO_PG_DIR KELMO_PG_PORT=${KELMO_PG_PORT:-54329} KELMO_PG_USER=kelmo
    export KELMO_PG_PASSWORD=kelmo-test KELMO_PG_DATABASE=postgres
    local pwfile=$KELMO_PG_DIR/pw
    echo "$KELMO_PG_PASSWORD" >"$pwfile"
    [ "$(id -u)" -eq 0 ] && chown postgres "$pwfile"
    pg_as_owner "$bin/initdb" -D "$KELMO_PG_DIR/data" -U "$KELMO_PG_USER" --pwfile="$pwfile" \
        -E UTF8 --locale=C -A scram-sha-256 >"$KELMO_PG_DIR/initdb.log" 2>&1
    pg_as_owner "$bin/pg_ctl" -D "$KELMO_PG_DIR/data" -l "$KELMO_PG_DIR/server.log" -w \
        -o "-k $KELMO_PG_DIR -p $KELMO_PG_PORT -c listen_addresses='' -c fsync=off" start >/dev/null
}

pg_stop() {
    [ -n "${KELMO_PG_DIR:-}" ] || return 0
    pg_as_owner "$(pg_bin)/pg_ctl" -D "$KELMO_PG_DIR/data" -m fast -w stop >/dev/null 2>&1 || true
    rm -rf "$KELMO_PG_DIR"
}
