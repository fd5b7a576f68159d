#!/usr/bin/env bash
# Builds the project twice (optimised, and with AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs every test in both builds: every label (unit, povray, window, cluster).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# The render tests need POV-Ray and its standard include files: one message saying what to install.
bash tests/render/check_povray.sh
jobs=${VELLOMAR_JOBS:-$(nproc)} # VELLOMAR_JOBS=6 on a machine shared with others
werror=${VELLOMAR_WERROR:-OFF}  # ON in CI (.ci/run): a compiler warning fails the build
# The converter alone, built without Open CASCADE (unoptimised, the quickest to build): the
# optimised build's tests check that it builds, and what a conversion of solids says with it.
cmake -S . -B build-nosolids -DCMAKE_BUILD_TYPE=Debug -DVELLOMAR_SOLIDS=OFF -DVELLOMAR_GUI=OFF -DVELLOMAR_TESTS=OFF \
  -DVELLOMAR_WERROR="$werror" >/dev/null
cmake --build build-nosolids -j"$jobs" --target vellomar-cli
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLOMAR_WERROR="$werror" \
  -DVELLOMAR_CLI_WITHOUT_SOLIDS="$PWD/build-nosolids/vellomar-cli" >/dev/null
cmake --build build -j"$jobs"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DVELLOMAR_SANITIZE=ON -DVELLOMAR_WERROR="$werror" >/dev/null
cmake --build build-sanitize -j"$jobs"
export QT_QPA_PLATFORM=offscreen
echo "== tests, optimised build"
ctest --test-dir build --output-on-failure -j"$jobs"
echo "== tests, sanitizer build"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j"$jobs"
