# Throwaway PostgreSQL server for tests and benchmarks; source this file.
#   pg_throwaway_start DIR   initialises a data folder, starts the server on
#                            a free port of 127.0.0.1, sets PG_PORT; returns
#                            non-zero with the failed step's log on stderr
#   pg_throwaway_stop        stops it and removes DIR (and the data folder)
# The server refuses to run as root, so as root it runs as the 'postgres'
# system user that the Debian package creates.  That user must reach its
# data folder: when DIR lies inside a folder closed to other users (a home
# folder of mode 700, a clone under `mktemp -d`), the data folder goes to a
# new folder under /tmp instead, which pg_throwaway_stop removes.

PG_BIN=${PG_BIN:-/usr/lib/postgresql/15/bin}

_pg_as() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

# The first port from $1 (54320 by default) up to 54420 that nothing answers on.
_pg_free_port() {
  local p
  for p in $(seq "${1:-54320}" 54420); do
    if ! (exec 3<>/dev/tcp/127.0.0.1/$p) 2>/dev/null; then echo "$p"; return 0; fi
  done
  return 1
}

# Prints what failed and the log that says why, on standard error.
_pg_failed() {
  echo "pg-throwaway: $1 failed; its log ($2):" >&2
  if [ -s "$2" ]; then tail -n 60 "$2" >&2; else echo "(empty)" >&2; fi
}

pg_throwaway_start() {
  PG_DIR=$1
  PG_HOME=$PG_DIR
  rm -rf "$PG_DIR"
  mkdir -p "$PG_DIR" || return 1
  if [ "$(id -u)" -eq 0 ]; then
    chown postgres:postgres "$PG_DIR"
    if ! runuser -u postgres -- test -w "$PG_DIR" -a -x "$PG_DIR" 2>/dev/null; then
      PG_HOME=$(mktemp -d /tmp/drv-pg.XXXXXX) || return 1
      chown postgres:postgres "$PG_HOME"
      echo "pg-throwaway: the postgres user cannot enter $PG_DIR; the server's data folder is $PG_HOME"
    fi
  fi
  _pg_as mkdir -p "$PG_HOME/data" "$PG_HOME/sock" || return 1
  export PG_DIR PG_HOME
  if ! _pg_as "$PG_BIN/initdb" -D "$PG_HOME/data" -A trust -U postgres -E UTF8 --locale=C.UTF-8 \
      >"$PG_HOME/initdb.log" 2>&1; then
    _pg_failed "initdb (creating the data folder)" "$PG_HOME/initdb.log"
    return 1
  fi
  # A port found free may be taken by another server before this one binds
  # it (test runs of other clones share the range): then the next free port
  # is tried, a few times.
  local from=54320 attempt
  for attempt in 1 2 3 4 5; do
    if ! PG_PORT=$(_pg_free_port "$from"); then
      echo "pg-throwaway: no free port between $from and 54420" >&2
      return 1
    fi
    _pg_as rm -f "$PG_HOME/server.log"
    if _pg_as "$PG_BIN/pg_ctl" -D "$PG_HOME/data" -l "$PG_HOME/server.log" -w \
        -o "-p $PG_PORT -k $PG_HOME/sock -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
        start >"$PG_HOME/pg_ctl.log" 2>&1; then
      break
    fi
    if [ "$attempt" -lt 5 ] && grep -q "Address already in use" "$PG_HOME/server.log" 2>/dev/null; then
      from=$((PG_PORT + 1))
      continue
    fi
    cat "$PG_HOME/pg_ctl.log" >&2
    _pg_failed "starting the server" "$PG_HOME/server.log"
    return 1
  done
  export PG_PORT
  echo "PostgreSQL throwaway server on 127.0.0.1:$PG_PORT"
}

pg_throwaway_stop() {
  if [ -n "${PG_HOME:-}" ] && [ -d "$PG_HOME/data" ]; then
    _pg_as "$PG_BIN/pg_ctl" -D "$PG_HOME/data" -m fast -w stop >/dev/null 2>&1 || true
  fi
  if [ -n "${PG_HOME:-}" ]; then rm -rf "$PG_HOME"; fi
  if [ -n "${PG_DIR:-}" ]; then rm -rf "$PG_DIR"; fi
}
