#!/usr/bin/env bash
# Builds vellomar-cli, converts the example drawing examples/house.dxf into out/house/ and, when
# POV-Ray is installed, renders the scene to out/house/house.png.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DVELLOMAR_TESTS=OFF >/dev/null
cmake --build build-release -j"$(nproc)" --target vellomar-cli vellomar
mkdir -p out/house
build-release/vellomar-cli examples/house.dxf -o out/house/house.pov --name house
if command -v povray >/dev/null; then
  (cd out/house && povray +Ihouse.pov +Ohouse.png +W640 +H480 +A0.3 -D -V 2>render.log) ||
    { cat out/house/render.log >&2; exit 1; }
  echo "rendered out/house/house.png"
fi
