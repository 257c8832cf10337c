#!/usr/bin/env bash
# Runs every test program of a build whole, in one process each, with its
# cases in a shuffled order, once per seed: a case that leans on what an
# earlier one left (a file, a setting, a window, a watch still running)
# fails in some order.
#   scripts/shuffle.sh [seed...]     seeds 1 2 3 by default
# BUILD_DIR (default build/) holds the programs (PROGRAMS="dept voucher" runs
# only those folders' programs); JOBS (default 4) of them
# run at once. Each run's output goes to $BUILD_DIR/shuffle/<program>-<seed>.log,
# its pictures and PDFs to $BUILD_DIR/shuffle/<program>-<seed>/.
# Run it under scripts/pgtest.sh to run the PostgreSQL cases too.
set -uo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
JOBS="${JOBS:-4}"
SEEDS=("$@")
((${#SEEDS[@]})) || SEEDS=(1 2 3)
OUT="$BUILD_DIR/shuffle"
mkdir -p "$OUT"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

runs=()
for program in "$BUILD_DIR"/bin/test_*; do
  [ -x "$program" ] || continue
  if [ -n "${PROGRAMS:-}" ] && [[ " $PROGRAMS " != *" $(basename "$program" | sed 's/^test_//') "* ]]; then continue; fi
  for seed in "${SEEDS[@]}"; do runs+=("$program $seed"); done
done

one() {
  local program="$1" seed="$2" log
  log="$OUT/$(basename "$program")-$seed.log"
  # Runs of one program at once write their pictures and PDFs apart.
  if GL_ARTIFACTS="$OUT/$(basename "$program")-$seed" "$program" --gtest_shuffle --gtest_random_seed="$seed" >"$log" 2>&1; then
    echo "passed $(basename "$program") seed $seed: $(grep -m1 -o '\[==========\] [0-9]* tests\? from .* ran' "$log")"
  else
    echo "FAILED $(basename "$program") seed $seed (see $log)"
    return 1
  fi
}
export -f one
export OUT
printf '%s\n' "${runs[@]}" | xargs -P "$JOBS" -L 1 bash -c 'one $0 $1'
