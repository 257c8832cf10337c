#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds, creates the demo account set unless it
# exists (SQLite files in the data folder) and starts the general ledger on it.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
"$ROOT/scripts/deps.sh"
BUILD_DIR="$BUILD_DIR" "$ROOT/scripts/build.sh"
BIN="$BUILD_DIR/bin"
export GL_DATA_DIR="${GL_DATA_DIR:-$HOME/.local/share/ledger/gl}"
# Asked every time, not judged by a file: a first run stopped half-way has
# made the system database but no demo, and what it left is removed first.
"$BIN/gladmin" --data "$GL_DATA_DIR" demo --if-absent \
  --supervisor-password demo123 --accountant-password kuaiji123 --cashier-password chuna123
exec "$BIN/glmain" "$@"
