#!/usr/bin/env bash
# Installs what is missing, builds, starts lumora-server with the demo data on loopback and opens
# the app against it. The server stops when the app exits. Extra arguments go to the app, e.g.
# `scripts/run.sh --open /decks/1`.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
build_dir=${LUMORA_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build_dir" --target lumora lumora-server

port=${LUMORA_PORT:-8686}
data_dir=${XDG_DATA_HOME:-$HOME/.local/share}/lumora-server
mkdir -p "$data_dir"
log="$data_dir/server.log"

"$build_dir/bin/lumora-server" --port "$port" --db "$data_dir/lumora.sqlite" \
  --catalogue server/data/catalogue \
  --demo-email demo@lumora.local --demo-password lumora-demo >"$log" 2>&1 &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true' EXIT

for _ in $(seq 1 100); do
  grep -q "listening on" "$log" && break
  kill -0 "$server_pid" 2>/dev/null || { cat "$log"; echo "lumora-server did not start" >&2; exit 1; }
  sleep 0.1
done
echo "lumora-server up on http://127.0.0.1:$port (demo account: demo@lumora.local / lumora-demo)"

app=("$build_dir/bin/lumora" --api-url "http://127.0.0.1:$port/api/v1"
     --carddb-url "http://127.0.0.1:$port/carddb" "$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No desktop display found: running the app under a virtual X server (xvfb-run)." >&2
  xvfb-run -a "${app[@]}"
else
  "${app[@]}"
fi
