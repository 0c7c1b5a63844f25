#!/usr/bin/env bash
# Runs a Windows test program under Wine: a throw-away prefix made for this run, a virtual display
# large enough for a 1920 x 1080 window, and Wine's own messages off.
#   scripts/wine-test.sh <program.exe> [arguments...]
set -euo pipefail
program=$1
shift

prefix=$(mktemp -d "${TMPDIR:-/tmp}/lumora-wine.XXXXXX")
cleanup() {
  WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
  rm -rf "$prefix"
}
trap cleanup EXIT
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEARCH=win64
# No Mono or Gecko installer prompts while the prefix is made.
export WINEDLLOVERRIDES="mscoree,mshtml="

xvfb-run -a -s "-screen 0 2560x1600x24" bash -c '
  started=$(date +%s%3N)
  wineboot --init >/dev/null 2>&1
  # Without a window manager on the display, a managed window waits two seconds for one each
  # time it is unmapped; unmanaged windows are placed and sized just the same.
  wine reg add "HKCU\\Software\\Wine\\X11 Driver" /v Managed /d N /f >/dev/null 2>&1
  made=$(date +%s%3N)
  echo "Wine prefix made in $((made - started)) ms"
  wine "$@"
  status=$?
  echo "Tests ran in $(($(date +%s%3N) - made)) ms"
  exit $status
' wine-test "$program" "$@"
