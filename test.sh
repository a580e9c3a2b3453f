#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UBSan, starts a
# throwaway PostgreSQL server on 127.0.0.1 (data folder under the build tree,
# or under /tmp when the server's user cannot enter it), runs every CTest test
# on both engines and stops the server.  A failed step is named, with its log.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/steps.sh
LOGS=build/logs

run_step "install the system packages" "$LOGS/install-deps.log" scripts/install-deps

# Qt wants a private runtime folder; without one it warns on every start.
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$PWD/build/runtime}"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

BUILD=build/test
run_step "configure the build" "$LOGS/test-configure.log" \
  cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DDRV_SANITIZE=ON -DDRV_WERROR=ON
echo "Building (log: $LOGS/test-build.log) ..."
run_step "build" "$LOGS/test-build.log" cmake --build "$BUILD" -j"$(nproc)"

source scripts/pg-throwaway.sh
trap pg_throwaway_stop EXIT
# No autovacuum: the standby tests measure the WAL a report run writes, and
# the tests that need the planner's statistics gather them themselves.
if ! PG_EXTRA_OPTS="-c autovacuum=off" pg_throwaway_start "$PWD/$BUILD/pg"; then
  echo "test.sh: step 'start the PostgreSQL test server' failed (its log is above)" >&2
  exit 1
fi
# A hot standby of it, for the reports read from a replica; it cancels what
# holds up its replay after 3 seconds, so that a test can provoke that.
if ! PG_STANDBY_OPTS="-c max_standby_streaming_delay=3s -c hot_standby_feedback=off" pg_standby_start; then
  echo "test.sh: step 'start the PostgreSQL hot standby' failed (its log is above)" >&2
  exit 1
fi

export DRV_TEST_PG_CONNINFO="host=127.0.0.1 port=$PG_PORT user=postgres dbname=postgres"
export DRV_TEST_PG_STANDBY_CONNINFO="host=127.0.0.1 port=$PG_STANDBY_PORT user=postgres dbname=postgres"
# LeakSanitizer checks every test program (and the programs the tests start)
# at its exit: a leak of ours fails it.  The only allocations let go are
# third-party ones kept for the life of the process, named in tests/lsan.supp.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}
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
