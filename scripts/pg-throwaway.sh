# Throwaway PostgreSQL server for tests and benchmarks; source this file.
#   pg_throwaway_start DIR   initialises a data folder, starts the server on
#                            a free port of 127.0.0.1, sets PG_PORT; returns
#                            non-zero with the failed step's log on stderr
#   pg_throwaway_stop        stops it and removes DIR (and the data folder)
#   pg_standby_start         after pg_throwaway_start: a hot standby of that
#                            server (pg_basebackup -R, streaming replication)
#                            on the next free port, sets PG_STANDBY_PORT;
#                            pg_throwaway_stop stops it too
# Extra server settings go in PG_EXTRA_OPTS (e.g. "-c autovacuum=off"), for
# the primary, and PG_STANDBY_OPTS, for the standby.
# The server refuses to run as root, so as root it runs as the 'postgres'
# system user that the Debian package creates.  That user must reach its
# data folder: when DIR lies inside a folder closed to other users (a home
# folder of mode 700, a clone under `mktemp -d`), the data folder goes to a
# new folder under /tmp instead, which pg_throwaway_stop removes.

PG_BIN=${PG_BIN:-/usr/lib/postgresql/15/bin}

_pg_as() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

# Starts the server of data folder $1 on a free port from $2 with the
# options $3; sets PORT_FOUND.  A port found free may be taken by another
# server before this one binds it (test runs of other clones share the
# range): then the next free port is tried, a few times.
_pg_start_on_free_port() {
  local data=$1 from=$2 opts=$3 attempt log
  log=$(dirname "$data")/$(basename "$data").log
  for attempt in 1 2 3 4 5; do
    if ! PORT_FOUND=$(_pg_free_port "$from"); then
      echo "pg-throwaway: no free port between $from and 54420" >&2
      return 1
    fi
    _pg_as rm -f "$log"
    if _pg_as "$PG_BIN/pg_ctl" -D "$data" -l "$log" -w \
        -o "-p $PORT_FOUND -k $PG_HOME/sock -c listen_addresses=127.0.0.1 $opts" \
        start >"$PG_HOME/pg_ctl.log" 2>&1; then
      return 0
    fi
    if [ "$attempt" -lt 5 ] && grep -q "Address already in use" "$log" 2>/dev/null; then
      from=$((PORT_FOUND + 1))
      continue
    fi
    cat "$PG_HOME/pg_ctl.log" >&2
    _pg_failed "starting the server" "$log"
    return 1
  done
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
  _pg_start_on_free_port "$PG_HOME/data" 54320 \
    "-c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200 ${PG_EXTRA_OPTS:-}" ||
    return 1
  PG_PORT=$PORT_FOUND
  export PG_PORT
  echo "PostgreSQL throwaway server on 127.0.0.1:$PG_PORT"
}

pg_standby_start() {
  # A base backup of the running primary, with the settings that make it
  # follow the primary (standby.signal, primary_conninfo): -R.
  if ! _pg_as "$PG_BIN/pg_basebackup" -h 127.0.0.1 -p "$PG_PORT" -U postgres -D "$PG_HOME/standby" \
      -R -X stream -c fast >"$PG_HOME/basebackup.log" 2>&1; then
    _pg_failed "pg_basebackup (copying the primary for the standby)" "$PG_HOME/basebackup.log"
    return 1
  fi
  _pg_start_on_free_port "$PG_HOME/standby" $((PG_PORT + 1)) \
    "-c hot_standby=on -c fsync=off -c max_connections=200 ${PG_STANDBY_OPTS:-}" || return 1
  PG_STANDBY_PORT=$PORT_FOUND
  export PG_STANDBY_PORT
  echo "PostgreSQL hot standby on 127.0.0.1:$PG_STANDBY_PORT"
}

pg_throwaway_stop() {
  if [ -n "${PG_HOME:-}" ] && [ -d "$PG_HOME/standby" ]; then
    _pg_as "$PG_BIN/pg_ctl" -D "$PG_HOME/standby" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  if [ -n "${PG_HOME:-}" ] && [ -d "$PG_HOME/data" ]; then
    _pg_as "$PG_BIN/pg_ctl" -D "$PG_HOME/data" -m fast -w stop >/dev/null 2>&1 || true
  fi
  if [ -n "${PG_HOME:-}" ]; then rm -rf "$PG_HOME"; fi
  if [ -n "${PG_DIR:-}" ]; then rm -rf "$PG_DIR"; fi
}
