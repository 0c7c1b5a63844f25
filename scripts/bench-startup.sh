#!/usr/bin/env bash
# Start-up benchmark: `lumora` to its first frame against a minimal Qt Quick window, and resident
# memory. Runs under the desktop's display, or a virtual X server when there is none, with a
# private D-Bus session and keyring so that no stored session of the user is touched.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
build_dir=${LUMORA_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMORA_BUILD_BENCHMARKS=ON
cmake --build "$build_dir" --target lumora-bench-startup

bench_home=$(mktemp -d)
trap 'rm -rf "$bench_home"' EXIT
export HOME="$bench_home" XDG_RUNTIME_DIR="$bench_home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

run=(dbus-run-session -- bash -c '
  echo -n lumora-bench | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  "$0" "$@"
' "$build_dir/bench/startup/lumora-bench-startup" "$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1920x1080x24" "${run[@]}"
else
  "${run[@]}"
fi
