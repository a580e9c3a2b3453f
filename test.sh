#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UBSan, starts a
# throwaway PostgreSQL server on 127.0.0.1 (data folder under the build tree),
# runs every CTest test on both engines and stops the server.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps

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
cd "$BUILD"
ctest --output-on-failure -j"$(nproc)" --timeout 900
