#!/usr/bin/env bash
# Runs one benchmark that needs the desktop session around it: `startup` (lumora to its first
# frame against a minimal Qt Quick window, and resident memory), `login` (pressing "Se connecter"
# to the home tab's first frame against lumora-server), `home` (the same, until every section of
# the home page is filled, with the demo account, and the requests it takes), `theme` (frame
# times while the theme changes over 2,000 delegates), `search` (the catalogue search page against lumora-server:
# search latency, grid scrolling, memory), `detail` (the card detail against lumora-server:
# opening it, zooming the full-screen picture), `collection` (a 10,000-line import and the
# collection tab with 10,000 owned printings) or `decks` (a card added in the deck editor, from
# Enter to the first frame that shows it). Extra arguments go to the benchmark.
# It uses the desktop's display, or a virtual X server when there is none, and a private D-Bus
# session and keyring so that no stored session of the user is touched.
set -euo pipefail
cd "$(dirname "$0")/.."

case "${1:-}" in
  startup) target=lumora-bench-startup; program=bench/startup/lumora-bench-startup ;;
  login) target=lumora-bench-login; program=bench/session/lumora-bench-login ;;
  home) target=lumora-bench-home; program=bench/session/lumora-bench-home ;;
  theme) target=lumora-bench-theme; program=bench/theme/lumora-bench-theme ;;
  search) target=lumora-bench-search; program=bench/search/lumora-bench-search ;;
  detail) target=lumora-bench-detail; program=bench/detail/lumora-bench-detail ;;
  collection) target=lumora-bench-collection; program=bench/collection/lumora-bench-collection ;;
  decks) target=lumora-bench-decks; program=bench/decks/lumora-bench-decks ;;
  *) echo "usage: scripts/bench.sh startup|login|home|theme|search|detail|collection|decks [--runs N | --switches N]" >&2; exit 2 ;;
esac
shift

bash scripts/setup.sh
build_dir=${LUMORA_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMORA_BUILD_BENCHMARKS=ON
cmake --build "$build_dir" --target "$target"

bench_home=$(mktemp -d)
trap 'rm -rf "$bench_home"' EXIT
export HOME="$bench_home" XDG_RUNTIME_DIR="$bench_home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

run=(dbus-run-session -- bash -c '
  echo -n lumora-bench | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  "$0" "$@"
' "$build_dir/$program" "$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1920x1080x24" "${run[@]}"
else
  "${run[@]}"
fi
