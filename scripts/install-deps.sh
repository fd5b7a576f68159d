#!/usr/bin/env bash
# Installs what building, testing and rendering need, from Debian's packages; only what is missing.
set -euo pipefail
# slurm-wlm and munge: the one-machine cluster of the cluster tests (scripts/slurm-test-cluster.sh);
# desktop-file-utils: the check of the window's desktop entry;
# clang and libclang-rt-14-dev (libFuzzer, only recommended by clang): the fuzzing run of .ci/run;
# Open CASCADE, which meshes ACIS solids: its modeling libraries, libocct-visualization-dev for a
# header the mesher's results need (NCollection_AliasedArray.hxx), and libtbb-dev, which its CMake
# package links; libqt6opengl6-dev, libgl1-mesa-dri and xvfb: the window's 3D view (Qt's OpenGL,
# Mesa's software renderer llvmpipe) and its tests on a display of their own.
packages=(g++ cmake make libgtest-dev povray povray-includes qt6-base-dev libqt6opengl6-dev libgl-dev libgl1-mesa-dri
          xvfb xauth python3-ezdxf slurm-wlm munge desktop-file-utils clang libclang-rt-14-dev libocct-foundation-dev
          libocct-modeling-data-dev libocct-modeling-algorithms-dev libocct-visualization-dev libtbb-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "missing packages: ${missing[*]} (run as root to install them)" >&2
    exit 1
  fi
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
