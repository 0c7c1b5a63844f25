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
source scripts/throwaway-postgres.sh
trap 'throwaway_postgres_stop; rm -rf "$test_home"' EXIT
# The server's PostgreSQL store is tested on a throw-away cluster for this run: the tests make
# their databases through the URI in LUMORA_TEST_POSTGRES, and skip without it.
if throwaway_postgres_start; then
  export LUMORA_TEST_POSTGRES="$THROWAWAY_POSTGRES_URI"
fi

export HOME="$test_home" XDG_CONFIG_HOME="$test_home/.config" XDG_DATA_HOME="$test_home/.local/share"
export XDG_CACHE_HOME="$test_home/.cache" XDG_RUNTIME_DIR="$test_home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=offscreen

dbus-run-session -- bash -c '
  echo -n lumora-test | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  ctest --test-dir "$0" --output-on-failure -j2 "$@"
' "$build_dir" "$@"
