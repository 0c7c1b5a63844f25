#!/usr/bin/env bash
# Every QML module the app imports, and every module Qt loads on its behalf, must resolve among
# the installed modules and come from a Debian package that both the setup script and the .deb's
# Depends name: a module found only on the developer's machine is a crash on the user's.
#   check-qml-modules.sh <build folder>
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
scanner=$(command -v qmlimportscanner || echo /usr/lib/qt6/libexec/qmlimportscanner)
[ -x "$scanner" ] || { echo "FAIL: qmlimportscanner not found (qt6-declarative-dev-tools)"; exit 1; }
qt_qml=$(qtpaths6 --query QT_INSTALL_QML 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/qml)
depends=$(sed -n 's/^set(CPACK_DEBIAN_PACKAGE_DEPENDS "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
[ -n "$depends" ] || { echo "FAIL: no Depends in $build/CPackConfig.cmake"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
scan() { "$scanner" -rootPath "$1" -importPath "$qt_qml" "$build/qml" >"$2" 2>/dev/null; }

# The app's own files, and what Qt Quick Dialogs loads from C++ when the desktop has no dialog
# of its own (its Qt Quick implementation, which a scan of our files cannot see).
scan app "$work/app.json"
if grep -q '"name": "QtQuick.Dialogs"' "$work/app.json"; then
  scan "$qt_qml/QtQuick/Dialogs/quickimpl" "$work/dialogs.json"
fi

# Imports that never load here: the styles of other systems, and QtQuick.Shapes, which only
# the Basic style's SelectionRectangle (a type the app does not use) imports.
never_loaded='^(QtQuick\.Controls\.(Windows|macOS|iOS)|QtQuick\.Shapes)$'

failures=0
modules=$(python3 - "$work"/*.json <<'PY'
import json, sys
seen = {}
for name in sys.argv[1:]:
    with open(name) as f:
        for entry in json.load(f):
            if entry.get("type") == "module":
                seen.setdefault(entry["name"], entry.get("path", ""))
for name, path in sorted(seen.items()):
    print(name, path or "-")
PY
)
while read -r name path; do
  case "$name" in Lumora|Lumora.*) continue ;; esac
  if [ "$path" = "-" ]; then
    if [[ "$name" =~ $never_loaded ]]; then continue; fi
    echo "FAIL: $name is imported but not installed"
    failures=$((failures + 1))
    continue
  fi
  package=$(dpkg -S "$path/qmldir" 2>/dev/null | head -1 | cut -d: -f1)
  if [ -z "$package" ]; then
    echo "FAIL: $name ($path) belongs to no Debian package"
    failures=$((failures + 1))
    continue
  fi
  grep -qw -- "$package" scripts/setup.sh || {
    echo "FAIL: $name comes from $package, which scripts/setup.sh does not install"
    failures=$((failures + 1))
  }
  grep -qE "(^|[ ,])$package([ ,(]|$)" <<<"$depends" || {
    echo "FAIL: $name comes from $package, which the .deb does not depend on"
    failures=$((failures + 1))
  }
  echo "ok: $name from $package"
done <<<"$modules"
[ "$failures" -eq 0 ] || { echo "$failures QML module problem(s)"; exit 1; }
echo "every QML module the app loads is installed and packaged"
