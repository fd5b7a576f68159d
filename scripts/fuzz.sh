#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang in build-fuzz/ and runs each, from a copy of the
# committed seed corpus, for a fixed number of inputs: convert_fuzzer (whole conversions in a
# sandbox) and render_fuzzer (the same, then the real POV-Ray on every scene written). A failing
# input is kept as build-fuzz/crash-*; rerun it with build-fuzz/fuzz/<target> FILE. Without clang
# there is nothing to build, and the script says so and ends.
#
# usage: scripts/fuzz.sh [CONVERT_RUNS [RENDER_RUNS]]   (defaults 3000 and 100)
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is not installed; the fuzzing targets are not built"
  exit 0
fi
convert_runs=${1:-3000}
render_runs=${2:-100}
jobs=${JOBS:-$(nproc)}
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLOMAR_FUZZ=ON -DVELLOMAR_GUI=OFF \
  -DVELLOMAR_TESTS=OFF -DVELLOMAR_WERROR="${VELLOMAR_WERROR:-OFF}" >/dev/null
cmake --build build-fuzz -j"$jobs" --target convert_fuzzer render_fuzzer >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for target in convert:"$convert_runs" render:"$render_runs"; do
  name=${target%%:*}
  runs=${target#*:}
  mkdir "$work/$name"
  cp fuzz/corpus/* "$work/$name/"
  echo "== fuzz: ${name}_fuzzer, $runs inputs"
  if ! build-fuzz/fuzz/"${name}"_fuzzer -seed=1 -runs="$runs" -max_len=16384 -dict=fuzz/dxf.dict \
      -artifact_prefix="$PWD/build-fuzz/" "$work/$name" >"$work/$name.log" 2>&1; then
    grep -v '^#' "$work/$name.log" | tail -40
    status=1
  else
    grep -E '^Done' "$work/$name.log"
  fi
done
exit $status
