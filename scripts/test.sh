#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds, and runs every test (windows offscreen).
#   scripts/test.sh              the normal build in build/ (or $BUILD_DIR), every test
#   scripts/test.sh --sanitize   a second build in build-asan/ with AddressSanitizer and
#                                UndefinedBehaviorSanitizer, running the same tests of the
#                                folders in $GL_SANITIZE_FOLDERS (default: the engines'
#                                folders below; "all" for every folder)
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
  # The folders whose engines hold the stored figures; the whole suite under
  # the sanitizers takes longer than CI's time allows.
  FOLDERS="${GL_SANITIZE_FOLDERS:-outside printctl voucher posting periodend}"
  cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGL_SANITIZE=ON -DGL_BUILD_BENCH=OFF
  if [ "$FOLDERS" = all ]; then
    cmake --build "$BUILD_DIR" -j "$(nproc)"
  else
    TARGETS=()
    for f in $FOLDERS; do TARGETS+=("test_$f"); done
    cmake --build "$BUILD_DIR" -j "$(nproc)" --target "${TARGETS[@]}"
    CTEST+=(-L "^($(echo "$FOLDERS" | tr ' ' '|'))\$")
  fi
  # A finding stops the test that meets it. Leaks inside the system's own
  # libraries are passed over (scripts/sanitize.supp); ours are reported.
  export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  export LSAN_OPTIONS="suppressions=$ROOT/scripts/sanitize.supp:print_suppressions=0"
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
