#!/usr/bin/env bash
# The hosted set-up against one instance: the card list with 8 and 32 clients on one instance over
# SQLite, one over PostgreSQL, and two over one PostgreSQL database behind nginx with HTTPS, all on
# this machine. Starts a throw-away PostgreSQL server for the run; extra arguments go to the
# benchmark (--printings N, --clients N,N).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh --tests
build_dir=${LUMORA_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMORA_BUILD_BENCHMARKS=ON
cmake --build "$build_dir" --target lumora-hosting-bench

source scripts/throwaway-postgres.sh
trap throwaway_postgres_stop EXIT
throwaway_postgres_start || { echo "PostgreSQL 15 is not installed" >&2; exit 1; }
"$build_dir/bench/server/lumora-hosting-bench" --postgres "$THROWAWAY_POSTGRES_URI" "$@"
