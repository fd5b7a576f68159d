#!/usr/bin/env bash
# Runs a program on a display of its own: a fresh Xvfb (Mesa's software renderer gives it OpenGL),
# on a display number Xvfb picks itself, so that tests run side by side. Usage: under_xvfb.sh PROGRAM [ARGS...]
set -euo pipefail
command -v Xvfb >/dev/null || { echo "under_xvfb.sh: Xvfb is missing (Debian: apt-get install xvfb)" >&2; exit 1; }
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$fifo"' EXIT
read -r -t 20 display <"$fifo" || { echo "under_xvfb.sh: Xvfb did not start" >&2; exit 1; }
# Four rasterising threads a context: the view's parts make several contexts, and LeakSanitizer,
# which stops every thread at the end, has been seen to fail among a hundred of them.
export LP_NUM_THREADS=${LP_NUM_THREADS:-4}
# What Mesa keeps until the end is no leak of the program's (tests/gui/gl_driver_kept.h).
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/mesa.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
DISPLAY=:$display QT_QPA_PLATFORM=xcb "$@"
