#!/usr/bin/env bash
# A converter built without Open CASCADE (VELLOMAR_SOLIDS=OFF) links none of its libraries, and a
# conversion of solids beside a face says once that solids need the kernel and converts the rest.
# usage: without_kernel_test.sh CLI SOURCE_DIR
set -euo pipefail
cli=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

if ldd "$cli" | grep -q 'libTK'; then fail "$cli links Open CASCADE"; fi
[ ! -e "$(dirname "$cli")/vellomar-solids.so" ] || fail "the build left a mesher module"

cp "$source/tests/acis/drawings/boxes_beside_a_face_r2018.dxf" "$work/d.dxf"
"$cli" "$work/d.dxf" >"$work/out" 2>"$work/err" || fail "exit status $? ($(cat "$work/err"))"
told=$(grep -c 'ACIS solids and surfaces are passed over, as they cannot be meshed here: this build' "$work/err" || true)
[ "$told" = 1 ] || fail "the kernel's absence told $told times: $(cat "$work/err")"
grep -q 'configured without Open CASCADE' "$work/err" || fail "no word of how it was built: $(cat "$work/err")"
grep -q 'passed over, as the converter cannot turn them into geometry (ACIS solids and surfaces, proxy entities): 2 3DSOLID$' \
  "$work/err" || fail "the solids are not counted: $(cat "$work/err")"
grep -q '^Converted 2 3DObject(s)\.$' "$work/out" || fail "not the face and the block reference: $(cat "$work/out")"
grep -q 'face_indices' "$work/d.inc" || fail "the face is not in the scene"
echo "without Open CASCADE: built, told once, the rest converted"
