#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a desktop needs: both programs, the
# desktop entry (valid, opening DXF drawings with the window) and its icon.
# Usage: check_install.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/vellomar bin/vellomar-cli share/applications/vellomar.desktop \
            share/icons/hicolor/scalable/apps/vellomar.svg share/icons/hicolor/48x48/apps/vellomar.png; do
  [ -e "$prefix/$file" ] || { echo "not installed: $file" >&2; exit 1; }
done
# The mesher of ACIS solids, where the build has one, in the library folder where the installed
# programs look for it.
if [ -e "$build/vellomar-solids.so" ]; then
  [ -n "$(find "$prefix" -path '*/lib*/vellomar/vellomar-solids.so')" ] || { echo "not installed: vellomar-solids.so" >&2; exit 1; }
fi
entry=$prefix/share/applications/vellomar.desktop
desktop-file-validate "$entry"
grep -qx 'Exec=vellomar %f' "$entry" || { echo "the entry does not open a file with the window" >&2; exit 1; }
grep -q '^MimeType=.*image/vnd.dxf;' "$entry" || { echo "the entry does not take DXF drawings" >&2; exit 1; }
echo "installed and valid"
