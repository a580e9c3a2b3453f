#!/usr/bin/env bash
# Main job: builds in Release, creates the demo database when it is absent,
# and runs the report through the demo host on it.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps

# Qt wants a private runtime folder; without one it warns on every start.
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$PWD/build/runtime}"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

BUILD=build/release
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" -j"$(nproc)" >/dev/null

DB=var/demo.sqlite
mkdir -p var
if [ ! -f "$DB" ]; then
  echo "Creating the demo database $DB ..."
  "$BUILD/tools/drv-hostdb" demo --out "$DB.tmp"
  mv "$DB.tmp" "$DB"
fi

QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$BUILD/demo/drv-demo-host" --database "$DB" "$@"
