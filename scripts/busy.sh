#!/usr/bin/env bash
# Runs a command on a machine kept busy, to show that the tests hold when
# every core is shared:
#   scripts/busy.sh <command> [args...]
# Starts twice as many CPU-bound processes as the machine has cores
# (BUSY_PER_CORE=N for another number per core), runs the command meanwhile
# and ends those processes by their own PIDs when the command ends, however
# it ends. The command's exit status is the script's. The load average is
# said before and after, so that a run's report says how loaded it was.
#   scripts/busy.sh scripts/pgtest.sh ctest --test-dir build -j 6
set -euo pipefail

if (($# == 0)); then
  echo "usage: $0 <command> [args...]" >&2
  exit 2
fi

CORES="$(nproc)"
COUNT=$((CORES * ${BUSY_PER_CORE:-2}))
PIDS=()

stop_busy() {
  local pid
  for pid in "${PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${PIDS[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  PIDS=()
}
trap stop_busy EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

for ((i = 0; i < COUNT; i++)); do
  # A shell loop with no system calls: all the time it gets is CPU.
  bash -c 'while :; do :; done' &
  PIDS+=("$!")
done
echo "busy: $COUNT CPU-bound processes on $CORES cores; load: $(cut -d' ' -f1-3 /proc/loadavg)" >&2

status=0
"$@" || status=$?
echo "busy: command ended with $status; load: $(cut -d' ' -f1-3 /proc/loadavg)" >&2
exit "$status"
