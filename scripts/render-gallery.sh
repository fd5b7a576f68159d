#!/usr/bin/env bash
# Converts six drawings of the corpus as they come (no options) and renders each scene as the
# converter writes it, camera and lights included, into docs/gallery/ for the README.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DVELLOMAR_TESTS=OFF >/dev/null
cmake --build build-release -j"$(nproc)" --target vellomar-cli
mkdir -p docs/gallery
for name in assimp__wuson assimp__rifle ezdxf__3dface netdxf__sample ezdxf__3dsolids ezdxf__torus_r2010; do
  folder=out/gallery/$name
  mkdir -p "$folder"
  cp "tests/corpus/$name.dxf" "$folder/"
  (cd "$folder" && ../../../build-release/vellomar-cli "$name.dxf" --name drawing >/dev/null &&
    povray "+I$name.pov" "+O$name.png" +W480 +H360 +A0.3 -D -V 2>render.log) ||
    { cat "$folder/render.log" >&2; exit 1; }
  cp "$folder/$name.png" "docs/gallery/$name.png"
  echo "rendered docs/gallery/$name.png"
done
