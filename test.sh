#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UBSan, starts a
# throwaway PostgreSQL server on 127.0.0.1 (data folder under the build tree),
# runs every CTest test on both engines and stops the server.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps

# Qt wants a private runtime folder; without one it warns on every start.
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$PWD/build/runtime}"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

BUILD=build/test
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DDRV_SANITIZE=ON -DDRV_WERROR=ON >/dev/null
cmake --build "$BUILD" -j"$(nproc)"

source scripts/pg-throwaway.sh
pg_throwaway_start "$PWD/$BUILD/pg"
trap pg_throwaway_stop EXIT

export DRV_TEST_PG_CONNINFO="host=127.0.0.1 port=$PG_PORT user=postgres dbname=postgres"
# Qt and fontconfig keep process-lifetime allocations that LeakSanitizer
# would report; real leaks are checked by the db layer tests, which run
# without Qt's GUI.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Every test program writes a gtest XML report; the summary below counts the
# engine tests run on each engine, so the output shows both engines ran.
RESULTS="$PWD/$BUILD/test-results"
rm -rf "$RESULTS" && mkdir -p "$RESULTS"
export GTEST_OUTPUT="xml:$RESULTS/"
cd "$BUILD"
status=0
ctest --output-on-failure -j"$(nproc)" --timeout 1200 || status=$?

count() { cat "$RESULTS"/*.xml 2>/dev/null | grep -o "<testcase name=\"[^\"]*$1\"[^>]*" | grep -c 'result="completed"' || true; }
skipped=$(cat "$RESULTS"/*.xml 2>/dev/null | grep -c 'result="skipped"' || true)
echo "Engine tests run: SQLite $(count /SQLite), PostgreSQL $(count /PostgreSQL); skipped tests: $skipped"
exit $status
