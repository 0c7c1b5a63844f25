#!/usr/bin/env bash
# Installs the Linux package into a fresh Debian 12 tree (debootstrap, minimal variant) with apt,
# as a user would, and starts the program there on a virtual display: the package's declared
# dependencies must be enough for the window to come up. Needs root and a Debian mirror; without
# either it stops with status 77 (ctest's "skipped").
#   scripts/check-deb.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}

[ "$(id -u)" -eq 0 ] || { echo "skip: check-deb.sh needs root (debootstrap, chroot)"; exit 77; }
command -v debootstrap >/dev/null ||
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends debootstrap >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/lumora-deb.XXXXXX")
root=$work/root
cleanup() {
  umount "$root/dev/pts" 2>/dev/null || true
  umount "$root/proc" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/lumora_*.deb)
echo "package: $(basename "$deb")"

started=$(date +%s)
if ! debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1; then
  tail -20 "$work/debootstrap.log"
  # A mirror that cannot be reached says nothing about the package.
  grep -qiE "Failed getting release file|Couldn't download|unable to fetch" "$work/debootstrap.log" &&
    { echo "skip: the Debian mirror $mirror cannot be reached"; exit 77; }
  exit 1
fi
echo "fresh Debian 12 tree in $(($(date +%s) - started)) s"
mount -t proc proc "$root/proc"
cp "$deb" "$root/tmp/"

# Only the package and what it declares (and its recommendations, as apt installs them); the
# virtual display and xwininfo are the test's own tools.
mount -t devpts devpts "$root/dev/pts"
# A clean environment inside: nothing of the caller's (a Qt platform, a display) leaks in.
clean_env=(env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8)
chroot "$root" "${clean_env[@]}" DEBIAN_FRONTEND=noninteractive bash -c "
  apt-get update -q >/dev/null
  apt-get install -y -q /tmp/$(basename "$deb") >/tmp/install.log 2>&1 || { tail -30 /tmp/install.log; exit 1; }
  apt-get install -y -q --no-install-recommends xvfb xauth x11-utils >/dev/null
"
echo "installed with its dependencies in $(($(date +%s) - started)) s"

mkdir -m 700 "$root/tmp/run"
chroot "$root" "${clean_env[@]}" HOME=/tmp XDG_RUNTIME_DIR=/tmp/run bash -c '
  xvfb-run -a bash -c "
    lumora --api-url http://127.0.0.1:9 >/tmp/lumora.log 2>&1 &
    app=\$!
    for _ in \$(seq 1 150); do
      xwininfo -root -tree | grep -qE \"\\\"Lumora[^\\\"]*\\\": \\\\(\\\"lumora\\\" \\\"lumora\\\"\\\\)\" && { echo \"window up\"; break; }
      sleep 0.2
    done
    kill \$app 2>/dev/null || true
  "
' | tee "$work/run.log"
if grep -q "window up" "$work/run.log"; then
  echo "lumora runs on a fresh Debian 12; it said:"
  sed 's/^/  /' "$root/tmp/lumora.log"
else
  echo "lumora did not show its window:"
  cat "$root/tmp/lumora.log"
  exit 1
fi
