#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds, creates the demo account set on first
# run (SQLite files in the data folder) and starts the general ledger on it.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
"$ROOT/scripts/deps.sh"
BUILD_DIR="$BUILD_DIR" "$ROOT/scripts/build.sh"
BIN="$BUILD_DIR/bin"
export GL_DATA_DIR="${GL_DATA_DIR:-$HOME/.local/share/ledger/gl}"
if [ ! -f "$GL_DATA_DIR/system.sqlite" ]; then
  "$BIN/gladmin" --data "$GL_DATA_DIR" demo \
    --supervisor-password demo123 --accountant-password kuaiji123 --cashier-password chuna123
fi
exec "$BIN/glmain" "$@"
