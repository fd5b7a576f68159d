#!/usr/bin/env bash
# Checks that the render tests can run: POV-Ray is installed and finds its standard include files
# and fonts. Prints one message naming the Debian package to install when not.
# usage: check_povray.sh [POVRAY]
set -u
povray=${1:-povray}
case $povray in ""|*NOTFOUND*) povray=povray ;; esac
if ! command -v "$povray" >/dev/null 2>&1; then
  echo "POV-Ray is not installed, so the render tests cannot run: install the Debian packages povray and povray-includes (apt-get install povray povray-includes)" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/check.pov" <<'POV'
#include "colors.inc"
#include "textures.inc"
camera { location <0, 0, -3> look_at 0 }
text { ttf "timrom.ttf" "x" 0.1, 0 pigment { color White } }
POV
if ! (cd "$work" && "$povray" +Icheck.pov +Ocheck.png +W8 +H8 -D -V >"$work/log" 2>&1); then
  if grep -q "Cannot open include file\|Cannot open font file\|Cannot find" "$work/log"; then
    echo "POV-Ray cannot find its standard include files and fonts (colors.inc, textures.inc, timrom.ttf), so the render tests cannot run: install the Debian package povray-includes (apt-get install povray-includes)" >&2
  else
    echo "POV-Ray does not render a plain test scene, so the render tests cannot run:" >&2
    tail -5 "$work/log" >&2
  fi
  exit 1
fi
