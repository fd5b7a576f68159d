#!/usr/bin/env bash
# The solids case: vellomar-cli against ezdxf (Debian's python3-ezdxf: ezdxf.readfile, then
# ezdxf.acis.api.load_dxf and mesh_from_body for every 3DSOLID) on a drawing of flat-faced ACIS
# solids written by ezdxf, as SAT (R2010) and as SAB in the ACDSDATA section (R2018), in turns
# with farm-bench (paired runs: the ratio is taken pair by pair).
#
#   bench/solids_bench.sh [--count N] [--runs N]     (defaults 10000 solids, 5 pairs)
#
# Then vellomar-cli alone on the R2018 drawing repeated seven times (70,000 solids, about 1 GB,
# peers/replicate_solids.py) and on the R2018 drawing with its ACDSDATA records in reverse order.
# Drawings and output go to $BENCH_DIR (default /tmp/vellomar-bench); a drawing is made again only
# when it is missing.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
BENCH_DIR=${BENCH_DIR:-/tmp/vellomar-bench}
BUILD_DIR=${BUILD_DIR:-$source_dir/build-release}
PYTHON=${PYTHON:-/usr/bin/python3}
count=10000 runs=5
while [ $# -gt 0 ]; do
  case "$1" in
    --count) count=$2; shift ;;
    --runs) runs=$2; shift ;;
    *) echo "usage: $0 [--count N] [--runs N]" >&2; exit 2 ;;
  esac
  shift
done
mkdir -p "$BENCH_DIR/out"
cmake -S "$source_dir" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DVELLOMAR_TESTS=OFF -DVELLOMAR_GUI=OFF >/dev/null
cmake --build "$BUILD_DIR" -j"${VELLOMAR_JOBS:-6}" --target vellomar-cli >/dev/null
cli=$BUILD_DIR/vellomar-cli
for version in R2010 R2018; do
  dxf=$BENCH_DIR/solids-$count-${version,,}.dxf
  [ -s "$dxf" ] || "$PYTHON" "$source_dir/bench/peers/make_solids.py" "$count" "$version" "$dxf"
  echo "== $count flat-faced solids, $version ($(($(stat -c %s "$dxf") / 1000000)) MB): vellomar-cli (A) against ezdxf (B)"
  farm-bench -n "$runs" --timeout 3600 --vs "$PYTHON $source_dir/bench/peers/ezdxf_solids.py $dxf" -- \
    "$cli" "$dxf" -o "$BENCH_DIR/out/solids-$version.pov"
done
r2018=$BENCH_DIR/solids-$count-r2018.dxf
large=$BENCH_DIR/solids-$((count * 7))-r2018.dxf
backwards=$BENCH_DIR/solids-$count-r2018-reversed.dxf
[ -s "$large" ] || "$PYTHON" "$source_dir/bench/peers/replicate_solids.py" "$r2018" "$large" 7
[ -s "$backwards" ] || "$PYTHON" "$source_dir/bench/peers/replicate_solids.py" "$r2018" "$backwards" 1 --reversed
for dxf in "$large" "$backwards"; do
  echo "== vellomar-cli alone: $(basename "$dxf") ($(($(stat -c %s "$dxf") / 1000000)) MB)"
  farm-bench -n "$runs" --timeout 3600 -- "$cli" "$dxf" -o "$BENCH_DIR/out/$(basename "$dxf" .dxf).pov"
done
