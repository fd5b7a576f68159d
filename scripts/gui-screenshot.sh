#!/usr/bin/env bash
# Takes pictures of the window under Xvfb (1280 x 800) with a window manager (twm):
#   docs/window.png          after a conversion: the drawing's name in the title
#   docs/window-menu.png     its File menu open
#   docs/window-font.png     Options, Font of text objects open
#   docs/view.png            the 3D view (Mesa's software renderer), turned to the south-west
#   docs/preview.png         the preview of the example house rendered by POV-Ray, with its size
#                            choice and Render again
#   docs/save-dialog-scale2.png  the whole screen at scale 2 (640 x 400 to every window), the save
#                            dialog within it
#   docs/cluster-silent.png  what the cluster item says where sbatch is but no cluster answers
# and checks that the window carries its icon (_NET_WM_ICON).
# Needs Xvfb, twm with the X fonts it draws its titles in, xdotool, xsetroot, xprop, xwininfo
# and ImageMagick (Debian: xvfb twm xfonts-base xfonts-75dpi xdotool x11-xserver-utils x11-utils
# imagemagick).
# Usage: scripts/gui-screenshot.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
program=$root/${1:-build}/app/gui/vellomar
[ -x "$program" ] || { echo "no window program at $program: build first" >&2; exit 1; }
for tool in Xvfb twm xdotool xsetroot xprop xwininfo; do
  command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
done
# ImageMagick's own programs, not another "convert" earlier on the PATH.
import=$(command -v import-im6.q16 || command -v import) || { echo "missing ImageMagick's import" >&2; exit 1; }
convert=$(command -v convert-im6.q16 || command -v convert) || { echo "missing ImageMagick's convert" >&2; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
cp examples/house.dxf examples/flyby.dxf "$work/"

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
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
shoot_with_menu() { # the window and the menu that reaches below it: a part of the screen
  local window=$1 picture=$2 x y
  read -r x y < <(xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')
  "$import" -window root "$work/screen.png"
  "$convert" "$work/screen.png" -crop "760x320+$((x > 4 ? x - 4 : 0))+$((y > 4 ? y - 4 : 0))" +repage -trim +repage \
    "$picture"
}

# An unattended run without /qT: the window stays open and shows how the run ended.
(cd "$work" && QT_QPA_PLATFORM=xcb "$program" /ihouse.dxf /ohouse.pov >/dev/null 2>&1) &
pids+=($!)
main=$(window_named "house.dxf - Quorrel")
sleep 0.5
main_frame=$(frame_of "$main")
# The 3D view opens beside the window after the conversion: moved out of the way of its pictures.
view=$(window_named "Vellomar 3D view")
sleep 0.5
view_frame=$(frame_of "$view")
xdotool windowmove "${main_frame:-$main}" 0 0
xdotool windowmove "${view_frame:-$view}" 400 0
sleep 0.5
# The 3D view, turned to the south-west isometric view (key 2) and a little further round with
# the mouse: the house from where its own camera does not look, the camera's marker in sight.
xdotool mousemove --window "$view" 400 400 click 1
xdotool key 2
sleep 0.3
xdotool mousedown 1 mousemove_relative --sync 30 0 mouseup 1
sleep 0.7
"$import" -window "${view_frame:-$view}" "$root/docs/view.png"
xdotool windowmove "${view_frame:-$view}" 1400 0
xdotool mousemove --window "$main" 60 60
sleep 0.5
"$import" -window "${main_frame:-$main}" "$root/docs/window.png"
xprop -id "$main" _NET_WM_ICON | grep -q 'Icon (16 x 16)' || { echo "the window carries no icon" >&2; exit 1; }
echo "the window carries its icon (_NET_WM_ICON, 16 x 16 to 256 x 256)"

# The File menu, opened with the mouse (twm gives the focus to the window under the pointer).
xdotool mousemove --window "$main" 15 10 click 1
sleep 0.7
shoot_with_menu "${main_frame:-$main}" "$root/docs/window-menu.png"
xdotool key Escape
sleep 0.3

# Options, Font of text objects, from the keyboard.
xdotool mousemove --window "$main" 60 60 key --clearmodifiers alt+p
sleep 0.5
xdotool key t
sleep 0.7
shoot_with_menu "${main_frame:-$main}" "$root/docs/window-font.png"
xdotool key Escape Escape
sleep 0.3

# Render preview (Ctrl+R): POV-Ray renders in the background; the picture appears when done.
xdotool mousemove --window "$main" 60 60 key --clearmodifiers ctrl+r
preview=$(window_named "Vellomar preview")
for _ in $(seq 600); do [ -e "$work/house.png" ] && break; sleep 0.1; done
[ -e "$work/house.png" ] || { echo "the preview was not rendered" >&2; exit 1; }
sleep 1
preview_frame=$(frame_of "$preview")
"$import" -window "${preview_frame:-$preview}" "$root/docs/preview.png"
# Escape closes it.
xdotool mousemove --window "$preview" 100 100
sleep 0.5
xdotool key --clearmodifiers Escape
sleep 0.5
if xwininfo -id "$preview" 2>/dev/null | grep -q 'IsViewable'; then echo "Escape did not close the preview" >&2; exit 1; fi

# At scale 2 every window has 640 x 400: the save dialog of an interactive run stands within it.
(cd "$work" && QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2 "$program" /ihouse.dxf >/dev/null 2>&1) &
pids+=($!)
window_named "Select POV file for output" >/dev/null
sleep 1
"$import" -window root "$work/scaled.png"
"$convert" "$work/scaled.png" -resize 50% "$root/docs/save-dialog-scale2.png"

# Where sbatch is on the PATH but no cluster answers: the item says so, and writes nothing.
mkdir -p "$work/bin"
printf '#!/bin/sh\necho "sbatch: error: Batch job submission failed" >&2\nexit 1\n' > "$work/bin/sbatch"
printf '#!/bin/sh\necho "slurm_load_partitions: Unable to contact slurm controller (connect failure)" >&2\nexit 1\n' \
  > "$work/bin/sinfo"
chmod +x "$work/bin/sbatch" "$work/bin/sinfo"
(cd "$work" && PATH=$work/bin:$PATH QT_QPA_PLATFORM=xcb "$program" /iflyby.dxf /oflyby.pov >/dev/null 2>&1) &
pids+=($!)
flyby=$(window_named "flyby.dxf - Quorrel")
sleep 0.5
# Its 3D view, and the first one, out of the way of the window the mouse and keys go to.
window_named "Vellomar 3D view" >/dev/null
sleep 0.5
for id in $(xwininfo -root -tree | awk '/"Vellomar 3D view"/ {print $1}'); do
  frame=$(frame_of "$id")
  xdotool windowmove "${frame:-$id}" 600 40
done
flyby_frame=$(frame_of "$flyby")
xdotool windowmove "${flyby_frame:-$flyby}" 0 300
sleep 0.5
before=$(xwininfo -root -tree | awk '/"Vellomar"/ {print $1}')
xdotool mousemove --window "$flyby" 60 60
sleep 0.5
xdotool key --clearmodifiers alt+f
sleep 0.5
xdotool key a
message=""
for _ in $(seq 300); do # the message box: a window of the program's title that was not there before
  message=$(xwininfo -root -tree | awk '/"Vellomar"/ {print $1}' | grep -vxF -e "${before:-none}" | head -1 || true)
  [ -n "$message" ] && break
  sleep 0.1
done
[ -n "$message" ] || { echo "the cluster item said nothing" >&2; exit 1; }
sleep 0.7
message_frame=$(frame_of "$message")
"$import" -window "${message_frame:-$message}" "$root/docs/cluster-silent.png"
[ ! -e "$work/flyby.sbatch" ] && [ ! -e "$work/flyby-logs" ] || { echo "the silent cluster got files" >&2; exit 1; }
echo "wrote docs/window.png docs/window-menu.png docs/window-font.png docs/view.png docs/preview.png" \
     "docs/save-dialog-scale2.png" \
     "docs/cluster-silent.png"
