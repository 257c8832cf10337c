#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds, and runs every test (windows offscreen).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
"$ROOT/scripts/deps.sh"
BUILD_DIR="$BUILD_DIR" "$ROOT/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
CTEST=(ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" --timeout 600)
# The database tests run on SQLite and on a throwaway PostgreSQL server when
# the server programs are installed. GL_TEST_PG_REQUIRED=1 (CI) makes a
# missing server a failure instead of skipped cases.
if [ "${GL_TEST_PG_REQUIRED:-}" = 1 ] || ls -d /usr/lib/postgresql/*/bin >/dev/null 2>&1; then
  exec "$ROOT/scripts/pgtest.sh" "${CTEST[@]}"
fi
"${CTEST[@]}"
