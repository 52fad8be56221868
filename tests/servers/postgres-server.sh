#!/usr/bin/env bash
# PostgreSQL 15 for tests, everything in a scratch folder, listening on 127.0.0.1 and on a Unix
# socket in that folder.
#   postgres-server.sh start FOLDER PORT [OWNER_PID]
#                                          makes the cluster on the first start (user "postgres",
#                                          trust on loopback), starts it, returns when it answers;
#                                          with OWNER_PID it is stopped once that process is gone,
#                                          even one killed before it could stop it
#   postgres-server.sh stop FOLDER         stops it (fast: open sessions are ended)
# initdb refuses root: as root the server runs as the system user postgres, which then needs to
# own the folder and to pass through every folder above it.
set -euo pipefail
action=$1
folder=$2
bin=/usr/lib/postgresql/15/bin

as_server_user() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=postgres --regid=postgres --init-groups "$@"
  else
    "$@"
  fi
}

case "$action" in
start)
  port=$3
  mkdir -p "$folder"
  if [ "$(id -u)" -eq 0 ]; then
    chown postgres:postgres "$folder"
    dir=$folder
    while [ "$dir" != / ]; do
      dir=$(dirname "$dir")
      chmod o+x "$dir" 2>/dev/null || true
    done
  fi
  if [ ! -f "$folder/data/PG_VERSION" ]; then
    as_server_user "$bin/initdb" -D "$folder/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 >"$folder/initdb.log"
    # The role "secured" (made by the tests that need it) must give its password over TCP.
    sed -i '1i host all secured 127.0.0.1/32 scram-sha-256' "$folder/data/pg_hba.conf"
  fi
  # A Unix socket path longer than about 100 characters fails: the caller keeps FOLDER short.
  as_server_user "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 30 \
    -o "-c listen_addresses=127.0.0.1 -k $folder -p $port -c fsync=off" start >/dev/null
  owner=${4:-}
  if [ -n "$owner" ]; then
    nohup setsid bash -c "while kill -0 $owner 2>/dev/null; do sleep 1; done; \"$0\" stop \"$folder\"" \
      >/dev/null 2>&1 </dev/null &
  fi
  ;;
stop)
  [ -f "$folder/data/postmaster.pid" ] || exit 0
  as_server_user "$bin/pg_ctl" -D "$folder/data" -m fast -w -t 30 stop >/dev/null
  ;;
*)
  echo "usage: $0 start FOLDER PORT | stop FOLDER" >&2
  exit 2
  ;;
esac
