#!/usr/bin/env bash
# Times the conversion of a drawing of many faces from the window (unattended, offscreen) against
# vellomar-cli: the median of five runs each, taken in turns.
# Usage: scripts/gui-benchmark.sh [FACES] [BUILD_DIR]   (defaults: 1000000, build)
set -euo pipefail
cd "$(dirname "$0")/.."
faces=${1:-1000000}
build=$(pwd)/${2:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$faces" > "$work/faces.dxf" <<'PY'
import sys
n = int(sys.argv[1])
out = sys.stdout
w = out.write
w("  0\r\nSECTION\r\n  2\r\nTABLES\r\n  0\r\nTABLE\r\n  2\r\nLAYER\r\n 70\r\n1\r\n"
  "  0\r\nLAYER\r\n  2\r\nWALLS\r\n 70\r\n0\r\n 62\r\n7\r\n  6\r\nCONTINUOUS\r\n  0\r\nENDTAB\r\n  0\r\nENDSEC\r\n"
  "  0\r\nSECTION\r\n  2\r\nBLOCKS\r\n  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nENTITIES\r\n")
for i in range(n):
    x, y = i % 1000, i // 1000
    w("  0\r\n3DFACE\r\n  8\r\nWALLS\r\n"
      f" 10\r\n{x}\r\n 20\r\n{y}\r\n 30\r\n0.0\r\n 11\r\n{x + 1}\r\n 21\r\n{y}\r\n 31\r\n0.0\r\n"
      f" 12\r\n{x + 1}\r\n 22\r\n{y + 1}\r\n 32\r\n0.5\r\n 13\r\n{x}\r\n 23\r\n{y + 1}\r\n 33\r\n0.5\r\n")
w("  0\r\nENDSEC\r\n  0\r\nEOF\r\n")
PY

seconds() { # wall time of one run of the command
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s.%N)
  python3 -c "print($end - $start)"
}

cd "$work"
cli=() window=()
for _ in 1 2 3 4 5; do # in turns, so that a busy moment of the machine hits both alike
  cli+=("$(seconds "$build/vellomar-cli" faces.dxf -o cli.pov)")
  window+=("$(seconds env QT_QPA_PLATFORM=offscreen VELLOMAR_AUTO_CLOSE=1 "$build/app/gui/vellomar" /ifaces.dxf /owindow.pov /qT)")
done
python3 - "$faces" "${cli[*]}" "${window[*]}" <<'PY'
import statistics, sys
faces, cli, window = sys.argv[1], [float(t) for t in sys.argv[2].split()], [float(t) for t in sys.argv[3].split()]
c, w = statistics.median(cli), statistics.median(window)
print(f"{faces} faces, median of {len(cli)} runs in turns: vellomar-cli {c:.2f} s, window {w:.2f} s, window/cli {w / c:.3f}")
PY
