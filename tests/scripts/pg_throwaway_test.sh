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
