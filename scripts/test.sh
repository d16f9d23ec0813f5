#!/usr/bin/env bash
# Installs what is needed, checks that the sources are formatted (.clang-format), builds the Qt-free
# libraries alone, without their tests (so that Qt in a data layer fails the build), builds
# everything and runs every test: once in the C locale, once in a Swedish locale, and once more
# under AddressSanitizer and UBSan. It makes the Debian package and starts the program installed
# from it once. A PostgreSQL server for the database tests is started on a Unix socket in a
# temporary folder and stopped at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

export TZ=Europe/Stockholm
source scripts/test-postgres.sh
pg_start
trap pg_stop EXIT

jobs=$(nproc)
TARGET=libraries scripts/build.sh build-qtfree -DKELMO_WERROR=ON -DKELMO_QT_FREE=ON
scripts/build.sh build -DKELMO_WERROR=ON

# The sanitizer tree (line tables are enough for its reports) builds while the main tree's tests
# run, which leave processors idle; its output is shown when it fails.
asan_log=$(mktemp)
scripts/build.sh build-asan -DKELMO_WERROR=ON -DKELMO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 >"$asan_log" 2>&1 &
asan_build=$!
trap 'kill "$asan_build" 2>/dev/null || true; pg_stop' EXIT

(cd build && LC_ALL=C ctest --output-on-failure -j "$jobs")
(cd build && LC_ALL=sv_SE.UTF-8 ctest --output-on-failure -j "$jobs")
scripts/package-check.sh build

if ! wait "$asan_build"; then
    cat "$asan_log"
    exit 1
fi
tail -n 1 "$asan_log"
(cd build-asan && LC_ALL=C ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -j "$jobs")
