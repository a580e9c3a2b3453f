#!/usr/bin/env bash
# The test server's set-up from a clone inside a folder closed to other
# users (mode 700, as `mktemp -d` and many home folders are): the server
# starts, answers on its port, and stopping it leaves no folder behind.
set -euo pipefail
SOURCE_DIR=$1

closed=$(mktemp -d)
trap 'pg_throwaway_stop >/dev/null 2>&1 || true; rm -rf "$closed"' EXIT
chmod 700 "$closed"
mkdir -p "$closed/clone/build"

source "$SOURCE_DIR/scripts/pg-throwaway.sh"
pg_throwaway_start "$closed/clone/build/pg"
home=$PG_HOME

answer=$(psql "host=127.0.0.1 port=$PG_PORT user=postgres dbname=postgres" -Atc "SELECT 40 + 2")
if [ "$answer" != 42 ]; then
  echo "FAIL: the server answered '$answer' instead of 42" >&2
  exit 1
fi

pg_throwaway_stop
for left in "$home" "$closed/clone/build/pg"; do
  if [ -e "$left" ]; then
    echo "FAIL: $left is still there after the server stopped" >&2
    exit 1
  fi
done
echo "PASS: server in a closed folder started, answered and was removed (data folder was $home)"

# A port found free and then taken by another server before this one binds
# it is passed over: the first search offers a port a listener holds.
held=$(_pg_free_port)
/usr/bin/python3 -c '
import socket, sys, time
s = socket.socket()
s.bind(("127.0.0.1", int(sys.argv[1])))
s.listen()
print("ready", flush=True)
time.sleep(120)' "$held" > "$closed/holder" &
holder=$!
trap 'kill $holder 2>/dev/null || true; pg_throwaway_stop >/dev/null 2>&1 || true; rm -rf "$closed"' EXIT
for _ in $(seq 50); do grep -q ready "$closed/holder" && break; sleep 0.1; done
eval "_pg_search_port() $(declare -f _pg_free_port | tail -n +2)"
_pg_free_port() {
  if [ ! -e "$closed/offered" ]; then
    touch "$closed/offered"
    echo "$held"
  else
    _pg_search_port "$@"
  fi
}
pg_throwaway_start "$closed/clone/build/pg2"
if [ "$PG_PORT" = "$held" ]; then
  echo "FAIL: the server reports the held port $held" >&2
  exit 1
fi
answer=$(psql "host=127.0.0.1 port=$PG_PORT user=postgres dbname=postgres" -Atc "SELECT 40 + 2")
if [ "$answer" != 42 ]; then
  echo "FAIL: after passing over port $held the server answered '$answer' instead of 42" >&2
  exit 1
fi
pg_throwaway_stop
echo "PASS: port $held, taken after the search, was passed over for $PG_PORT"
