#!/usr/bin/env bash
# Whole-conversion benchmark: input MB/s and peak memory of vellomar-cli on large generated
# drawings, the reader's own floor, and an ezdxf script on the same face drawing, timed in turns.
#
# usage: bench/run_bench.sh [--quick] [--runs N] [--ezdxf-runs N] [--only CASE[,CASE...]]
#   cases: floor faces objects mixed memory ezdxf gui (default: all)
#   --quick  drawings a tenth of the size, for trying the script out
# environment:
#   BENCH_DIR   scratch folder for drawings and output (default /tmp/vellomar-bench)
#   BUILD_DIR   Release build folder (default build-release in the source tree)
#   PYTHON      interpreter with Debian's python3-ezdxf (default /usr/bin/python3)
#   GUI_BIN     the window program (default BUILD_DIR/app/gui/vellomar, then build/app/gui/vellomar)
#   GUI_ENV     VAR=value words for the window's runs (default VELLOMAR_AUTO_CLOSE=1: message boxes
#               close at once, so the unattended /qT run ends by itself)
#   GUI_ARGS    extra arguments after the window's /i /o /qT switches
#
# Every figure is the median of several runs of the whole process, measured with the shell's clock;
# peak memory is the maximum resident set size that /usr/bin/time reports. The drawings stay in the
# page cache between runs (one warm-up run first), so the figures are of the converter, not the disk.
# Paths (BENCH_DIR, BUILD_DIR, the source tree) must not contain blanks.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD

runs=5
ezdxf_runs=3
quick=0
only="floor,faces,objects,mixed,memory,ezdxf,gui"
while [ $# -gt 0 ]; do
  case "$1" in
    --quick) quick=1 ;;
    --runs) runs=$2; shift ;;
    --ezdxf-runs) ezdxf_runs=$2; shift ;;
    --only) only=$2; shift ;;
    -h|--help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;;
    *) echo "run_bench.sh: unknown argument $1" >&2; exit 2 ;;
  esac
  shift
done
wanted() { [[ ",$only," == *",$1,"* ]]; }

BENCH_DIR=${BENCH_DIR:-/tmp/vellomar-bench}
BUILD_DIR=${BUILD_DIR:-$source_dir/build-release}
PYTHON=${PYTHON:-/usr/bin/python3}
mkdir -p "$BENCH_DIR/out"

[ -x /usr/bin/time ] || { echo "run_bench.sh: /usr/bin/time is missing (Debian package: time)" >&2; exit 1; }

echo "== building (Release) in $BUILD_DIR" >&2
build_log=$BENCH_DIR/build.log
cmake -S "$source_dir" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DVELLOMAR_TESTS=OFF >"$build_log" 2>&1 ||
  { tail -30 "$build_log" >&2; exit 1; }
targets=(vellomar-cli make_drawing read_drawing)
wanted gui && [ -z "${GUI_BIN:-}" ] && [ -f "$source_dir/app/gui/CMakeLists.txt" ] && targets+=(vellomar)
cmake --build "$BUILD_DIR" -j"$(nproc)" --target "${targets[@]}" >>"$build_log" 2>&1 ||
  { tail -30 "$build_log" >&2; exit 1; }
cli=$BUILD_DIR/vellomar-cli
make_drawing=$BUILD_DIR/make_drawing
read_drawing=$BUILD_DIR/read_drawing

# --- drawings -------------------------------------------------------------------------------

# drawing NAME ARGS...: generates BENCH_DIR/NAME.dxf unless it is there from the same generator
# source and arguments (whichever build made it); prints its path.
generator=$(sha1sum "$source_dir/bench/make_drawing.cpp" | cut -c1-12)
drawing() {
  local name=$1; shift
  local file=$BENCH_DIR/$name.dxf
  if [ ! -s "$file" ] || [ "$(cat "$file.args" 2>/dev/null)" != "$generator $*" ]; then
    echo "== generating $name.dxf ($*)" >&2
    "$make_drawing" "$@" -o "$file"
    echo "$generator $*" >"$file.args"
  fi
  echo "$file"
}

# Only the drawings that the chosen cases read are made.
if [ $quick = 1 ]; then
  faces=(faces-100k --faces 100000)
  objects=(objects-20k --objects 20000 --group-fraction 0.5 --groups-depth 3 --blocks 4)
  mixed=(mixed-20mb --preset mixed --megabytes 20)
  small=(mixed-5mb --preset mixed --megabytes 5)
  large=(mixed-40mb --preset mixed --megabytes 40)
else
  faces=(faces-1m --preset faces)
  objects=(objects-200k --preset objects)
  mixed=(mixed-100mb --preset mixed --megabytes 100)
  small=(mixed-50mb --preset mixed --megabytes 50)
  large=(mixed-400mb --preset mixed --megabytes 400)
fi
{ wanted floor || wanted faces || wanted ezdxf || wanted gui; } && faces_dxf=$(drawing "${faces[@]}")
wanted objects && objects_dxf=$(drawing "${objects[@]}")
wanted mixed && mixed_dxf=$(drawing "${mixed[@]}")
wanted memory && small_dxf=$(drawing "${small[@]}") && large_dxf=$(drawing "${large[@]}")

# --- measuring ------------------------------------------------------------------------------

megabytes() { awk -v b="$(stat -c %s "$1")" 'BEGIN { printf "%.1f", b / 1e6 }'; }
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# once OUTDIR CMD...: runs CMD once in an empty OUTDIR; prints "wall-seconds peak-KB".
# The command's output goes to OUTDIR.log; a failing command ends the benchmark.
once() {
  local outdir=$1; shift
  rm -rf "$outdir"; mkdir -p "$outdir"
  local start=$EPOCHREALTIME
  if ! /usr/bin/time -f '%M' -o "$outdir.rss" "$@" >"$outdir.log" 2>&1; then
    echo "run_bench.sh: failed: $* (see $outdir.log)" >&2
    tail -5 "$outdir.log" >&2
    exit 1
  fi
  local end=$EPOCHREALTIME
  awk -v s="$start" -v e="$end" -v k="$(tail -1 "$outdir.rss")" 'BEGIN { printf "%.4f %d\n", e - s, k }'
}

# series N OUTDIR CMD...: one warm-up, then N runs; prints "median-seconds max-peak-KB".
series() {
  local n=$1 outdir=$2; shift 2
  once "$outdir" "$@" >/dev/null
  local samples=()
  for ((i = 0; i < n; i++)); do samples+=("$(once "$outdir" "$@")"); done
  local wall peak
  wall=$(printf '%s\n' "${samples[@]}" | cut -d' ' -f1 | median)
  peak=$(printf '%s\n' "${samples[@]}" | cut -d' ' -f2 | sort -n | tail -1)
  echo "$wall $peak"
}

# turns N OUT_A OUT_B "CMD A" "CMD B": runs A and B in turn (A B A B ...) after one warm-up each;
# prints "median-A median-B median-of-pairwise-(B/A) peak-A peak-B".
turns() {
  local n=$1 out_a=$2 out_b=$3 cmd_a=$4 cmd_b=$5
  once "$out_a" $cmd_a >/dev/null
  once "$out_b" $cmd_b >/dev/null
  local a=() b=() ratios=() pa=0 pb=0 x y
  for ((i = 0; i < n; i++)); do
    x=$(once "$out_a" $cmd_a); y=$(once "$out_b" $cmd_b)
    a+=("${x% *}"); b+=("${y% *}")
    ratios+=("$(awk -v p="${x% *}" -v q="${y% *}" 'BEGIN { printf "%.4f", q / p }')")
    pa=$(( ${x#* } > pa ? ${x#* } : pa )); pb=$(( ${y#* } > pb ? ${y#* } : pb ))
  done
  echo "$(printf '%s\n' "${a[@]}" | median) $(printf '%s\n' "${b[@]}" | median) $(printf '%s\n' "${ratios[@]}" | median) $pa $pb"
}

rate() { awk -v mb="$1" -v s="$2" 'BEGIN { printf "%.0f", mb / s }'; }
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
status_of() { grep -a 'Converted' "$1.log" | tail -1 || true; }

results=$BENCH_DIR/results.md
rows=()
row() { rows+=("| $1 | $2 | $3 | $4 | $5 | $6 |"); echo "   $1: $3 s, $4 MB/s, peak $5 MiB  $6" >&2; }

cli_case() { # LABEL DRAWING NAME
  local label=$1 dxf=$2 name=$3 mb r
  mb=$(megabytes "$dxf")
  echo "== $label: vellomar-cli $(basename "$dxf"), $runs runs" >&2
  r=$(series "$runs" "$BENCH_DIR/out/$name" "$cli" "$dxf" -o "$BENCH_DIR/out/$name/scene.pov")
  row "$label" "$mb" "${r% *}" "$(rate "$mb" "${r% *}")" "$(mib "${r#* }")" "$(status_of "$BENCH_DIR/out/$name")"
}

if wanted floor; then
  mb=$(megabytes "$faces_dxf")
  for mode in lines records faces; do
    echo "== reader floor ($mode): read_drawing $(basename "$faces_dxf"), $runs runs" >&2
    r=$(series "$runs" "$BENCH_DIR/out/floor-$mode" "$read_drawing" "$mode" "$faces_dxf")
    case $mode in
      lines) what="reader floor: lines only" ;;
      records) what="reader floor: entity records" ;;
      faces) what="reader floor: records + 3DFACE group values read as numbers" ;;
    esac
    row "$what" "$mb" "${r% *}" "$(rate "$mb" "${r% *}")" "$(mib "${r#* }")" ""
  done
fi
wanted faces && cli_case "3DFACEs ($(basename "$faces_dxf" .dxf))" "$faces_dxf" faces
wanted objects && cli_case "parametric objects ($(basename "$objects_dxf" .dxf))" "$objects_dxf" objects
wanted mixed && cli_case "mixed, every kind ($(basename "$mixed_dxf" .dxf))" "$mixed_dxf" mixed
comparisons=()
if wanted memory; then
  memory_runs=$(( runs < 3 ? runs : 3 ))
  peaks=()
  for dxf in "$small_dxf" "$large_dxf"; do
    name=$(basename "$dxf" .dxf)
    mb=$(megabytes "$dxf")
    echo "== memory: vellomar-cli $name.dxf, $memory_runs runs" >&2
    r=$(series "$memory_runs" "$BENCH_DIR/out/$name" "$cli" "$dxf" -o "$BENCH_DIR/out/$name/scene.pov")
    row "memory flatness ($name)" "$mb" "${r% *}" "$(rate "$mb" "${r% *}")" "$(mib "${r#* }")" \
      "$(status_of "$BENCH_DIR/out/$name")"
    peaks+=("$(mib "${r#* }")")
  done
  comparisons+=("peak memory: $(megabytes "$small_dxf") MB drawing ${peaks[0]} MiB, $(megabytes "$large_dxf") MB drawing ${peaks[1]} MiB")
fi

if wanted ezdxf; then
  if "$PYTHON" -c 'import ezdxf' 2>/dev/null; then
    mb=$(megabytes "$faces_dxf")
    echo "== ezdxf: vellomar-cli and ezdxf_faces.py in turns on $(basename "$faces_dxf"), $ezdxf_runs pairs" >&2
    out_a=$BENCH_DIR/out/turn-cli out_b=$BENCH_DIR/out/turn-ezdxf
    r=($(turns "$ezdxf_runs" "$out_a" "$out_b" \
      "$cli $faces_dxf -o $out_a/scene.pov" "$PYTHON $source_dir/bench/ezdxf_faces.py $faces_dxf $out_b/faces.inc"))
    # Same triangles? The include file holds the face texts between the declaration and the closing lines.
    same="not compared"
    if [ -s "$out_b/faces.inc" ]; then
      start=$(grep -abm1 '^#declare defaultobject = object { union {' "$out_a/scene.inc" | cut -d: -f1 || true)
      if [ -n "$start" ]; then
        skip=$(( start + $(grep -am1 '^#declare defaultobject' "$out_a/scene.inc" | wc -c) + 1 ))
        if tail -c +"$skip" "$out_a/scene.inc" | head -c "$(stat -c %s "$out_b/faces.inc")" | cmp -s - "$out_b/faces.inc"; then
          same="same face text"
        else
          same="face text differs"
        fi
      fi
    fi
    row "ezdxf_faces.py ($(basename "$faces_dxf" .dxf))" "$mb" "${r[1]}" "$(rate "$mb" "${r[1]}")" "$(mib "${r[4]}")" "$same"
    comparisons+=("vellomar-cli vs ezdxf on $(basename "$faces_dxf"): cli median ${r[0]} s ($(rate "$mb" "${r[0]}") MB/s), ezdxf median ${r[1]} s; ezdxf/cli = ${r[2]} (median of $ezdxf_runs pairs)")
  else
    echo "== ezdxf: $PYTHON cannot import ezdxf (Debian package: python3-ezdxf); skipped" >&2
  fi
fi

if wanted gui; then
  gui=${GUI_BIN:-}
  [ -z "$gui" ] && for candidate in "$BUILD_DIR/app/gui/vellomar" "$source_dir/build/app/gui/vellomar"; do
    [ -x "$candidate" ] && { gui=$candidate; break; }
  done
  if [ -n "$gui" ] && [ -x "$gui" ]; then
    mb=$(megabytes "$faces_dxf")
    out_a=$BENCH_DIR/out/turn-cli out_b=$BENCH_DIR/out/turn-gui
    echo "== window: vellomar-cli and $gui in turns on $(basename "$faces_dxf"), $runs pairs" >&2
    # The window's unattended run: convert, show the count, end. Adjust GUI_ENV / GUI_ARGS, or this
    # line, when the window's switches change.
    gui_cmd="env QT_QPA_PLATFORM=offscreen ${GUI_ENV-VELLOMAR_AUTO_CLOSE=1} timeout ${GUI_TIMEOUT:-600} $gui /i$faces_dxf /o$out_b/scene.pov /qT ${GUI_ARGS:-}"
    r=($(turns "$runs" "$out_a" "$out_b" "$cli $faces_dxf -o $out_a/scene.pov" "$gui_cmd"))
    row "window, unattended ($(basename "$faces_dxf" .dxf))" "$mb" "${r[1]}" "$(rate "$mb" "${r[1]}")" "$(mib "${r[4]}")" ""
    comparisons+=("window vs vellomar-cli on $(basename "$faces_dxf"): cli median ${r[0]} s, window median ${r[1]} s; window/cli = ${r[2]} (median of $runs pairs)")
  else
    echo "== window: no window program built; skipped (set GUI_BIN to time one)" >&2
  fi
fi

{
  echo "Machine: $(nproc) processors, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //'), $(awk '/MemTotal/ { printf "%.0f GiB", $2 / 1048576 }' /proc/meminfo); single-threaded runs, warm page cache."
  echo "Build: $(git -C "$source_dir" rev-parse --short HEAD 2>/dev/null || echo '?'), Release. Figures: median of $runs runs (ezdxf: $ezdxf_runs pairs), whole process, 1 MB = 10^6 bytes."
  echo
  echo "| case | input MB | median s | input MB/s | peak RSS MiB | notes |"
  echo "|---|---:|---:|---:|---:|---|"
  printf '%s\n' "${rows[@]}"
  [ ${#comparisons[@]} -gt 0 ] && { echo; printf -- '- %s\n' "${comparisons[@]}"; }
} | tee "$results"
echo >&2
echo "(written to $results)" >&2
