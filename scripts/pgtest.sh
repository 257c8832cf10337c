#!/usr/bin/env bash
# Runs a command beside a throwaway PostgreSQL server:
#   scripts/pgtest.sh <command> [args...]
# The server lives in a temporary folder owned by an unprivileged user (initdb
# refuses root; as root the user "glpgtest" is created when missing), listens
# on a free loopback port and is stopped and removed when the command ends.
# The command sees the server as
#   GL_TEST_PG="QPSQL:host=127.0.0.1;port=<port>;user=gltest"
# with the password in PGPASSWORD, libpq's own means; it is never on a
# command line. The command's exit status is the script's.
set -euo pipefail

if (($# == 0)); then
  echo "usage: $0 <command> [args...]" >&2
  exit 2
fi

PGBIN="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1 || true)"
if [ -z "$PGBIN" ] || [ ! -x "$PGBIN/initdb" ]; then
  echo "pgtest: PostgreSQL server programs not installed (apt-get install postgresql)" >&2
  exit 3
fi

RUNAS=()
OWNER="$(id -un)"
if [ "$(id -u)" -eq 0 ]; then
  OWNER=glpgtest
  id -u "$OWNER" >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$OWNER"
  RUNAS=(runuser -u "$OWNER" --)
fi

DIR="$(mktemp -d /tmp/glpg.XXXXXX)"
chmod 700 "$DIR"
[ "$OWNER" = "$(id -un)" ] || chown "$OWNER" "$DIR"
PGDATA="$DIR/data"
LOG="$DIR/server.log"

cleanup() {
  if [ -f "$PGDATA/postmaster.pid" ]; then
    "${RUNAS[@]}" "$PGBIN/pg_ctl" -D "$PGDATA" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$DIR"
}
trap cleanup EXIT

# A fresh password each run: written for initdb to a private file that is
# deleted at once.
PASSWORD="$(head -c 18 /dev/urandom | base64 | tr -d '/+=')"
(umask 077 && printf '%s\n' "$PASSWORD" >"$DIR/pw")
[ "$OWNER" = "$(id -un)" ] || chown "$OWNER" "$DIR/pw"
"${RUNAS[@]}" "$PGBIN/initdb" -D "$PGDATA" -U gltest --pwfile="$DIR/pw" -E UTF8 --locale=C.UTF-8 \
  --auth-host=scram-sha-256 --auth-local=scram-sha-256 >"$DIR/initdb.log" 2>&1 ||
  { cat "$DIR/initdb.log" >&2; exit 3; }
rm -f "$DIR/pw"

port_free() { ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
# A port seen free may be taken by another process before the server binds it
# (other runs pick ports on the same machine): a start that fails is tried
# again on another port.
PORT=""
for _try in 1 2 3 4 5; do
  PORT=""
  for _ in $(seq 1 50); do
    p=$((20000 + RANDOM % 40000))
    if port_free "$p"; then PORT=$p; break; fi
  done
  [ -n "$PORT" ] || { echo "pgtest: no free port" >&2; exit 3; }
  # Durability is of no use to a server thrown away after the run.
  if "${RUNAS[@]}" "$PGBIN/pg_ctl" -D "$PGDATA" -l "$LOG" -w -t 60 start \
    -o "-c listen_addresses=127.0.0.1 -p $PORT -k $DIR -c max_connections=300 -c fsync=off \
        -c synchronous_commit=off -c full_page_writes=off -c shared_buffers=64MB" >/dev/null; then
    break
  fi
  if [ "$_try" -eq 5 ] || ! grep -q "already in use" "$LOG"; then cat "$LOG" >&2; exit 3; fi
  echo "pgtest: port $PORT taken meanwhile, trying another" >&2
  : >"$LOG"
done

export GL_TEST_PG="QPSQL:host=127.0.0.1;port=$PORT;user=gltest"
export PGPASSWORD="$PASSWORD"
echo "pgtest: server $GL_TEST_PG ($("$PGBIN/postgres" --version))" >&2
set +e
"$@"
status=$?
set -e
exit "$status"
