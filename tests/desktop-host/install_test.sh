#!/usr/bin/env bash
# The Linux program as a desktop user gets it: `cmake --install` into a staging root, the files
# in their places, the desktop entry and the metainfo valid, the program finding its library in
# the installed tree, its window's class and icon matching the desktop entry, and the .deb with
# its dependencies declared.
#   install_test.sh <build folder>
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/lumora-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

root=$work/root
DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log"
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")
libdir=${libdir:-lib}

for file in usr/bin/lumora "usr/$libdir/lumora/liblumora-app.so" \
  usr/share/applications/com.lumora.Lumora.desktop \
  usr/share/metainfo/com.lumora.Lumora.metainfo.xml \
  usr/share/mime/packages/com.lumora.Lumora.xml \
  usr/share/icons/hicolor/scalable/apps/com.lumora.Lumora.svg \
  usr/share/icons/hicolor/256x256/apps/com.lumora.Lumora.png; do
  [ -f "$root/$file" ] && pass "/$file installed" || fail "/$file missing"
done
if [ -f "$root/usr/share/icons/hicolor/256x256/apps/com.lumora.Lumora.png" ]; then
  file "$root/usr/share/icons/hicolor/256x256/apps/com.lumora.Lumora.png" | grep -q "256 x 256" &&
    pass "the theme icon is 256 x 256" || fail "the theme icon is not 256 x 256"
fi

desktop-file-validate "$root/usr/share/applications/com.lumora.Lumora.desktop" &&
  pass "desktop-file-validate" || fail "desktop-file-validate"
# The entry opens a file given to it, of every type its MIME list names; the deck types are known
# to the MIME database once the package's definitions are in it.
grep -q '^Exec=lumora %f$' "$root/usr/share/applications/com.lumora.Lumora.desktop" &&
  pass "the entry passes a file" || fail "the entry's Exec passes no file"
mime_types=$(sed -n 's/^MimeType=//p' "$root/usr/share/applications/com.lumora.Lumora.desktop")
for type in text/csv text/plain application/x-lumora-dek application/x-lumora-cod application/x-lumora-dck; do
  case ";$mime_types" in *";$type;"*) pass "opens $type" ;; *) fail "does not declare $type" ;; esac
done
mkdir -p "$work/mime/packages" && cp "$root/usr/share/mime/packages/com.lumora.Lumora.xml" "$work/mime/packages/"
if update-mime-database "$work/mime" 2>"$work/mime.log"; then
  for suffix in dek cod dck; do
    grep -q "x-lumora-$suffix:\*\.$suffix" "$work/mime/globs" &&
      pass "*.$suffix is application/x-lumora-$suffix" || fail "*.$suffix has no type"
  done
else
  fail "update-mime-database: $(cat "$work/mime.log")"
fi
appstreamcli validate --no-net "$root/usr/share/metainfo/com.lumora.Lumora.metainfo.xml" &&
  pass "appstreamcli validate" || fail "appstreamcli validate"

# The installed program loads the installed library, not the one in the build folder.
runpath=$(readelf -d "$root/usr/bin/lumora" | sed -n 's/.*R\(UN\)\?PATH.*\[\(.*\)\]/\2/p')
[ "$runpath" = "\$ORIGIN/../$libdir/lumora" ] && pass "run path $runpath" || fail "run path '$runpath'"
resolved=$(ldd "$root/usr/bin/lumora" | sed -n 's/.*liblumora-app.so => \([^ ]*\).*/\1/p')
[ "$resolved" = "$root/usr/bin/../$libdir/lumora/liblumora-app.so" ] &&
  pass "liblumora-app.so found beside the program" || fail "liblumora-app.so resolved to '$resolved'"
if ldd "$root/usr/bin/lumora" | grep -q "not found"; then fail "unresolved libraries"; fi

# The window, started from the installed tree on a virtual X display: its WM_CLASS is the desktop
# entry's StartupWMClass, and it carries the application icon once it has drawn its first frame.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/com.lumora.Lumora.desktop")
export XDG_DATA_DIRS="$root/usr/share:/usr/share"
properties=$(env -u QT_QPA_PLATFORM xvfb-run -a bash -c '
  "$1" --api-url http://127.0.0.1:9 >"$2/app.log" 2>&1 &
  app=$!
  for _ in $(seq 1 100); do
    # The top-level window titled "Lumora …" that has a class (Qt also makes a class-less leader).
    id=$(xwininfo -root -tree 2>/dev/null | sed -n "s/^ *\(0x[0-9a-f]*\) \"Lumora[^\"]*\": (\"[^\"]*\".*/\1/p" | head -1)
    [ -n "$id" ] && break
    sleep 0.1
  done
  if [ -n "$id" ]; then
    xprop -id "$id" WM_CLASS
    # The icon comes with the first drawn frame.
    for _ in $(seq 1 100); do
      xprop -id "$id" _NET_WM_ICON 2>/dev/null | grep -q "_NET_WM_ICON(CARDINAL) = " && break
      sleep 0.1
    done
    xprop -id "$id" _NET_WM_ICON | head -c 200
  fi
  kill "$app" 2>/dev/null; wait "$app" 2>/dev/null || true
' lumora "$root/usr/bin/lumora" "$work")
echo "$properties" | grep -q "WM_CLASS(STRING) = \"$wm_class\", \"$wm_class\"" &&
  pass "window class \"$wm_class\" matches the desktop entry" ||
  { fail "window class: $properties"; cat "$work/app.log" || true; }
echo "$properties" | grep -q "_NET_WM_ICON(CARDINAL) = " &&
  pass "the window carries an icon" || fail "no window icon"

# The Debian package: what it holds and what it declares.
if command -v dpkg-deb >/dev/null && command -v dpkg-shlibdeps >/dev/null; then
  (cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) ||
    { fail "cpack"; cat "$work/cpack.log"; }
  deb=$(ls "$work"/package/lumora_*.deb 2>/dev/null | head -1)
  if [ -n "$deb" ]; then
    pass "package $(basename "$deb")"
    contents=$(dpkg-deb -c "$deb")
    for file in ./usr/bin/lumora "./usr/$libdir/lumora/liblumora-app.so" \
      ./usr/share/applications/com.lumora.Lumora.desktop; do
      echo "$contents" | grep -q " $file\$" && pass "package holds $file" || fail "package lacks $file"
    done
    depends=$(dpkg-deb -f "$deb" Depends)
    for dependency in libqt6quick6 libqt6network6 libqt6keychain1 libsecret-1-0 qml6-module-qtquick-controls; do
      echo "$depends" | grep -q "$dependency" && pass "depends on $dependency" ||
        fail "does not depend on $dependency: $depends"
    done
  else
    fail "no .deb was made"
  fi
else
  echo "skip: dpkg-dev is not installed"
fi

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
