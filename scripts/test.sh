#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds, and runs every test (windows offscreen).
#   scripts/test.sh              the normal build in build/ (or $BUILD_DIR), every test
#   scripts/test.sh --sanitize   a second build in build-asan/ with AddressSanitizer and
#                                UndefinedBehaviorSanitizer, running the same tests on SQLite
#                                (every folder, or those in $GL_SANITIZE_FOLDERS)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
SANITIZE=0
if [ "${1:-}" = --sanitize ]; then
  SANITIZE=1
  shift
fi
"$ROOT/scripts/deps.sh"
CTEST=(ctest --output-on-failure -j "$(nproc)" --timeout 600)
if ((SANITIZE)); then
  BUILD_DIR="${BUILD_DIR:-$ROOT/build-asan}"
  # Every folder by default; GL_SANITIZE_FOLDERS="books cashier" builds and
  # runs only those folders' test programs (quicker while mending a finding).
  FOLDERS="${GL_SANITIZE_FOLDERS:-all}"
  # No benchmarks: they measure, they do not check, and would only lengthen
  # the build.
  cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGL_SANITIZE=ON -DGL_BUILD_BENCH=OFF
  if [ "$FOLDERS" = all ]; then
    cmake --build "$BUILD_DIR" -j "$(nproc)"
  else
    TARGETS=()
    for f in $FOLDERS; do TARGETS+=("test_$f"); done
    cmake --build "$BUILD_DIR" -j "$(nproc)" --target "${TARGETS[@]}"
    CTEST+=(-L "^($(echo "$FOLDERS" | tr ' ' '|'))\$")
  fi
  # SQLite only: a PostgreSQL case runs the same C++ paths as its SQLite twin
  # (but for a few dialect branches of the database kit); the engines differ
  # in the SQL the server runs, which the normal run covers on both. Under the
  # sanitizers those cases would nearly double the time for little more to
  # find, so they are left out by name and no server is started or required.
  CTEST+=(-E '[/_]Postgres$')
  unset GL_TEST_PG GL_TEST_PG_REQUIRED
  # A finding stops the test that meets it. Leaks inside the system's own
  # libraries are passed over (scripts/sanitize.supp); ours are reported.
  export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  export LSAN_OPTIONS="suppressions=$ROOT/scripts/sanitize.supp:print_suppressions=0"
  export QT_QPA_PLATFORM=offscreen
  exec "${CTEST[@]}" --test-dir "$BUILD_DIR"
else
  BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
  BUILD_DIR="$BUILD_DIR" "$ROOT/scripts/build.sh"
fi
CTEST+=(--test-dir "$BUILD_DIR")
export QT_QPA_PLATFORM=offscreen
# The database tests run on SQLite and on a throwaway PostgreSQL server when
# the server programs are installed. GL_TEST_PG_REQUIRED=1 (CI) makes a
# missing server a failure instead of skipped cases.
if [ "${GL_TEST_PG_REQUIRED:-}" = 1 ] || ls -d /usr/lib/postgresql/*/bin >/dev/null 2>&1; then
  exec "$ROOT/scripts/pgtest.sh" "${CTEST[@]}"
fi
"${CTEST[@]}"
