#!/usr/bin/env bash
# Takes a picture of the window after a conversion and saves it as docs/window.png.
# Needs Xvfb and ImageMagick's import; a window frame is drawn when twm is installed.
# Usage: scripts/gui-screenshot.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
program=$root/${1:-build}/app/gui/vellomar
[ -x "$program" ] || { echo "no window program at $program: build first" >&2; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# A small drawing: one layer, no blocks, three faces.
{
  printf '  0\r\nSECTION\r\n  2\r\nTABLES\r\n  0\r\nTABLE\r\n  2\r\nLAYER\r\n 70\r\n1\r\n'
  printf '  0\r\nLAYER\r\n  2\r\nWALLS\r\n 70\r\n0\r\n 62\r\n7\r\n  6\r\nCONTINUOUS\r\n  0\r\nENDTAB\r\n  0\r\nENDSEC\r\n'
  printf '  0\r\nSECTION\r\n  2\r\nBLOCKS\r\n  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nENTITIES\r\n'
  for z in 0 1 2; do
    printf '  0\r\n3DFACE\r\n  8\r\nWALLS\r\n'
    printf ' 10\r\n0\r\n 20\r\n0\r\n 30\r\n%s\r\n 11\r\n1\r\n 21\r\n0\r\n 31\r\n%s\r\n' $z $z
    printf ' 12\r\n1\r\n 22\r\n1\r\n 32\r\n%s\r\n 13\r\n0\r\n 23\r\n1\r\n 33\r\n%s\r\n' $z $z
  done
  printf '  0\r\nENDSEC\r\n  0\r\nEOF\r\n'
} > "$work/house.dxf"

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 400x300x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
if command -v twm >/dev/null; then
  twm >/dev/null 2>&1 &
  pids+=($!)
  sleep 0.5
fi

# An unattended run without /qT: the window stays open and shows how the run ended.
(cd "$work" && QT_QPA_PLATFORM=xcb "$program" /ihouse.dxf /ohouse.pov) &
pids+=($!)
window=""
for _ in $(seq 100); do
  window=$(xwininfo -root -tree 2>/dev/null | awk '/"Quorrel"/ {print $1; exit}')
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "the window did not appear" >&2; exit 1; }
sleep 0.5

# The window with its frame: the frame is the child of the root that holds it.
frame=$(xwininfo -root -children | awk -v id="$window" '
  $1 ~ /^0x/ { print $1 }' | while read -r child; do
    if xwininfo -id "$child" -tree | grep -q "$window"; then echo "$child"; break; fi
  done)
import -window "${frame:-$window}" "$root/docs/window.png"
echo "wrote docs/window.png"
