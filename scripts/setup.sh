#!/usr/bin/env bash
# Installs every Debian package the project needs to build and run; with --tests, also what the
# tests need. Idempotent: does nothing when all are present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  qt6-base-dev qt6-declarative-dev qt6-svg-dev
  # The interface's translations: qt_add_translations (qt6-tools-dev), lupdate and lrelease.
  qt6-tools-dev qt6-l10n-tools
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-window qml6-module-qtquick-templates qml6-module-qtquick-dialogs
  qml6-module-qtqml-workerscript qml6-module-qttest qml6-module-qt-labs-qmlmodels
  qml6-module-qtqml-models qml6-module-qtqml qml6-module-qt-labs-folderlistmodel
  # The desktop's own file dialogs where it has them (GTK desktops; the portal elsewhere).
  qt6-gtk-platformtheme qt6-xdgdesktopportal-platformtheme
  qtkeychain-qt6-dev libsecret-1-dev qcoro-qt6-dev nlohmann-json3-dev
  libsqlite3-dev libpq-dev libsodium-dev libcpp-httplib-dev libboost-dev zlib1g-dev
  xvfb dbus dbus-x11 gnome-keyring libgl1-mesa-dri fonts-dejavu-core
)
# What only the tests need (`setup.sh --tests`, as scripts/test.sh runs it).
if [ "${1:-}" = "--tests" ]; then
  packages+=(
    # The Linux package and its checks: desktop entry, metainfo, the deck files' MIME types, the
    # window's X properties.
    dpkg-dev desktop-file-utils appstream shared-mime-info x11-utils file
    # The check that every QML import of the app resolves in the packaged modules.
    qt6-declarative-dev-tools
    # The check of the server's answers against its OpenAPI document.
    python3-jsonschema
    # Throw-away certificate authorities for the HTTPS tests.
    openssl
    # The reverse proxy of the hosting test (never started as a service).
    nginx
    # The server's PostgreSQL store: scripts/test.sh runs a throw-away cluster of its own.
    postgresql-15 postgresql-client-15
    # The Win32 side of the host: cross-compiled with MinGW-w64, tested under Wine.
    g++-mingw-w64-x86-64-posix wine wine64 googletest
    # A public deck's page, opened in a real headless browser.
    chromium
  )
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
echo "Installing: ${missing[*]}"
# Packages such as nginx and PostgreSQL start a system service when installed; the project only
# ever runs them itself, so service starts are refused while installing (the usual policy-rc.d way).
policy=/usr/sbin/policy-rc.d
if [ ! -e "$policy" ]; then
  printf '#!/bin/sh\nexit 101\n' | $SUDO tee "$policy" >/dev/null
  $SUDO chmod +x "$policy"
  trap '$SUDO rm -f "$policy"' EXIT
fi
if ! $SUDO apt-get install -y --no-install-recommends "${missing[@]}"; then
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
