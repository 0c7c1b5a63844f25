#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through ctest: offscreen Qt, inside a
# private D-Bus session with an unlocked gnome-keyring and a throw-away HOME.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh --tests
build_dir=${LUMORA_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build_dir"
# Every QML module through qmllint: a warning about our own files fails the run.
cmake --build "$build_dir" --target lumora-qmllint

test_home=$(mktemp -d)
pg_dir=""
pg_bin=/usr/lib/postgresql/15/bin
# PostgreSQL refuses to run as root: there the cluster belongs to the postgres system user.
as_pg() {
  if [ "$(id -u)" -eq 0 ]; then (cd / && runuser -u postgres -- "$@"); else "$@"; fi
}
cleanup() {
  if [ -n "$pg_dir" ]; then
    as_pg "$pg_bin/pg_ctl" stop -D "$pg_dir/data" -m fast -t 30 >/dev/null 2>&1 ||
      as_pg "$pg_bin/pg_ctl" stop -D "$pg_dir/data" -m immediate >/dev/null 2>&1 || true
    rm -rf "$pg_dir"
  fi
  rm -rf "$test_home"
}
trap cleanup EXIT

# The server's PostgreSQL store runs on a throw-away cluster: reachable only through a socket in a
# private directory (so trust authentication), without durability, gone after the run. The tests
# make their databases through the URI in LUMORA_TEST_POSTGRES; without it they skip.
if [ -x "$pg_bin/initdb" ]; then
  pg_dir=$(mktemp -d)
  [ "$(id -u)" -eq 0 ] && chown postgres: "$pg_dir"
  as_pg "$pg_bin/initdb" -D "$pg_dir/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 -N \
    >"$pg_dir/initdb.log" || { cat "$pg_dir/initdb.log"; exit 1; }
  as_pg "$pg_bin/pg_ctl" start -w -D "$pg_dir/data" -l "$pg_dir/server.log" -o "\
    -c listen_addresses='' -k $pg_dir -p 5432 -c max_connections=200 \
    -c fsync=off -c full_page_writes=off" >/dev/null || { cat "$pg_dir/server.log"; exit 1; }
  export LUMORA_TEST_POSTGRES="postgresql:///postgres?host=$pg_dir&port=5432&user=postgres"
fi

export HOME="$test_home" XDG_CONFIG_HOME="$test_home/.config" XDG_DATA_HOME="$test_home/.local/share"
export XDG_CACHE_HOME="$test_home/.cache" XDG_RUNTIME_DIR="$test_home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=offscreen

dbus-run-session -- bash -c '
  echo -n lumora-test | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  ctest --test-dir "$0" --output-on-failure -j2 "$@"
' "$build_dir" "$@"
