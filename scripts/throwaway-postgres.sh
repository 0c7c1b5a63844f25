# Sourced by scripts that need a PostgreSQL server of their own: a throw-away cluster reachable
# only through a socket in a private temporary directory (so trust authentication), without
# durability, gone after the run.
#
#   throwaway_postgres_start   sets THROWAWAY_POSTGRES_URI (the cluster's postgres database, whose
#                              role may create databases); returns 1 when PostgreSQL is missing
#   throwaway_postgres_stop    stops it and removes its directory (safe to call twice)

throwaway_postgres_bin=/usr/lib/postgresql/15/bin
throwaway_postgres_dir=""

# PostgreSQL refuses to run as root: there the cluster belongs to the postgres system user.
throwaway_postgres_as_owner() {
  if [ "$(id -u)" -eq 0 ]; then (cd / && runuser -u postgres -- "$@"); else "$@"; fi
}

throwaway_postgres_start() {
  [ -x "$throwaway_postgres_bin/initdb" ] || return 1
  throwaway_postgres_dir=$(mktemp -d)
  if [ "$(id -u)" -eq 0 ]; then chown postgres: "$throwaway_postgres_dir"; fi
  local dir=$throwaway_postgres_dir
  throwaway_postgres_as_owner "$throwaway_postgres_bin/initdb" -D "$dir/data" -U postgres \
    -A trust -E UTF8 --locale=C.UTF-8 -N >"$dir/initdb.log" || { cat "$dir/initdb.log"; exit 1; }
  throwaway_postgres_as_owner "$throwaway_postgres_bin/pg_ctl" start -w -D "$dir/data" \
    -l "$dir/server.log" -o "-c listen_addresses='' -k $dir -p 5432 -c max_connections=200 \
    -c fsync=off -c full_page_writes=off" >/dev/null || { cat "$dir/server.log"; exit 1; }
  THROWAWAY_POSTGRES_URI="postgresql:///postgres?host=$dir&port=5432&user=postgres"
}

throwaway_postgres_stop() {
  [ -n "$throwaway_postgres_dir" ] || return 0
  local dir=$throwaway_postgres_dir
  throwaway_postgres_as_owner "$throwaway_postgres_bin/pg_ctl" stop -D "$dir/data" -m fast -t 30 \
    >/dev/null 2>&1 ||
    throwaway_postgres_as_owner "$throwaway_postgres_bin/pg_ctl" stop -D "$dir/data" \
      -m immediate >/dev/null 2>&1 || true
  rm -rf "$dir"
  throwaway_postgres_dir=""
}
