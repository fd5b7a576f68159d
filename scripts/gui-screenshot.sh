#!/usr/bin/env bash
# Takes pictures of the window under Xvfb with a window manager (twm): docs/window.png after a
# conversion, docs/window-menu.png with its File menu open, docs/view.png, its 3D view (drawn by
# Mesa's software renderer) turned to the south-west isometric view, and docs/preview.png, the
# preview of the example house rendered by POV-Ray.
# Needs Xvfb, twm with the X fonts it draws its titles in, xdotool, xsetroot and ImageMagick
# (Debian: xvfb twm xfonts-base xfonts-75dpi xdotool x11-xserver-utils imagemagick).
# Usage: scripts/gui-screenshot.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
program=$root/${1:-build}/app/gui/vellomar
[ -x "$program" ] || { echo "no window program at $program: build first" >&2; exit 1; }
for tool in Xvfb twm xdotool xsetroot import convert xwininfo; do
  command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
cp examples/house.dxf "$work/house.dxf"

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1440x900x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display XDG_CONFIG_HOME=$work/config
for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
xsetroot -solid '#5a7a96'
# Windows are placed at once rather than by the mouse.
printf 'RandomPlacement\nNoGrabServer\nDecorateTransients\n' > "$work/twmrc"
twm -f "$work/twmrc" >/dev/null 2>&1 &
pids+=($!)
sleep 0.5

window_named() { # the first window with this title, waiting for it
  local id=""
  for _ in $(seq 300); do
    id=$(xwininfo -root -tree 2>/dev/null | awk -v t="\"$1\"" 'index($0, t) {print $1; exit}')
    [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || { echo "no window \"$1\"" >&2; exit 1; }
  echo "$id"
}
frame_of() { # the window manager's frame around a window: the child of the root that holds it
  xwininfo -root -children | awk '$1 ~ /^0x/ {print $1}' | while read -r child; do
    if xwininfo -id "$child" -tree | grep -q "$1"; then echo "$child"; break; fi
  done
}

# An unattended run without /qT: the window stays open and shows how the run ended.
(cd "$work" && QT_QPA_PLATFORM=xcb "$program" /ihouse.dxf /ohouse.pov >/dev/null 2>&1) &
pids+=($!)
main=$(window_named "house.dxf - Quorrel")
sleep 0.5
main_frame=$(frame_of "$main")
# The 3D view opens beside the window after the conversion: out of the way of the window's pictures.
view=$(window_named "Vellomar 3D view")
sleep 0.5
view_frame=$(frame_of "$view")
xdotool windowmove "${main_frame:-$main}" 0 0
xdotool windowmove "${view_frame:-$view}" 560 0
sleep 0.5
import -window "${main_frame:-$main}" "$root/docs/window.png"

# The File menu, opened with the mouse (twm gives the focus to the window under the pointer):
# the picture takes the window and the menu, which reaches below it.
xdotool mousemove --window "$main" 15 10 click 1
sleep 0.7
read -r x y < <(xwininfo -id "${main_frame:-$main}" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')
import -window root "$work/screen.png"
convert "$work/screen.png" -crop "400x320+$((x > 4 ? x - 4 : 0))+$((y > 4 ? y - 4 : 0))" +repage -trim +repage \
  "$root/docs/window-menu.png"
xdotool key Escape
sleep 0.3

# The 3D view, turned to the south-west isometric view (key 2) and a little further round with
# the mouse: the house from where its own camera does not look.
xdotool mousemove --window "$view" 400 400 click 1
xdotool key 2
sleep 0.3
xdotool mousedown 1 mousemove_relative --sync 30 0 mouseup 1
sleep 0.7
import -window "${view_frame:-$view}" "$root/docs/view.png"

# Render preview (Ctrl+R): POV-Ray renders in the background; the picture appears when done.
xdotool mousemove --window "$main" 60 60 key --clearmodifiers ctrl+r
preview=$(window_named "Vellomar preview")
for _ in $(seq 600); do [ -e "$work/house.png" ] && break; sleep 0.1; done
[ -e "$work/house.png" ] || { echo "the preview was not rendered" >&2; exit 1; }
sleep 1
preview_frame=$(frame_of "$preview")
import -window "${preview_frame:-$preview}" "$root/docs/preview.png"
echo "wrote docs/window.png docs/window-menu.png docs/view.png docs/preview.png"
