#!/usr/bin/env bash
# The server benchmark (lumora-server-bench), with a throw-away PostgreSQL server so that the
# catalogue refresh and the CSV import are measured on PostgreSQL as well as on SQLite. Extra
# arguments go to the benchmark (--only refresh|import, --sizes N,N, --server PATH).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh --tests
build_dir=${LUMORA_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMORA_BUILD_BENCHMARKS=ON
cmake --build "$build_dir" --target lumora-server-bench

source scripts/throwaway-postgres.sh
trap throwaway_postgres_stop EXIT
throwaway_postgres_start || { echo "PostgreSQL 15 is not installed" >&2; exit 1; }
"$build_dir/bench/server/lumora-server-bench" --postgres "$THROWAWAY_POSTGRES_URI" "$@"
