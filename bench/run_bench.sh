#!/usr/bin/env bash
# Whole-conversion benchmark: input MB/s and peak memory of vellomar-cli on large generated
# drawings, the reader's own floor, the peers (dxflib, assimp, ezdxf) on the same face drawing,
# the whole path from drawing to POV-Ray's parse, hostile nesting, binary DXF, and POV-Ray's cost
# per object and per triangle of mesh2 objects.
#
# usage: bench/run_bench.sh [--quick] [--runs N] [--pov-runs N] [--peer-runs N] [--only CASE[,CASE...]]
#   cases: floor faces mesh baseline objects mixed memory peers ezdxf gui path nesting binary mesh2
#          (default: all; peers holds ezdxf, which alone times only the ezdxf script)
#   --quick        drawings a tenth of the size, for trying the script out
#   --runs N       runs of each converter figure (default 5)
#   --pov-runs N   POV-Ray runs of each scene (default 3)
#   --pov-size WxH POV-Ray's picture (default 32x24: one block, one thread, little beyond the parse)
#   --peer-runs N  pairs of runs of each peer against vellomar-cli (default 3; also --ezdxf-runs)
# environment:
#   BENCH_DIR   scratch folder for drawings and output (default /tmp/vellomar-bench)
#   BUILD_DIR   Release build folder (default build-release in the source tree)
#   PYTHON      interpreter with Debian's python3-ezdxf (default /usr/bin/python3)
#   POVRAY      POV-Ray (default povray)
#   GUI_BIN     the window program (default BUILD_DIR/app/gui/vellomar, then build/app/gui/vellomar)
#   GUI_ENV     VAR=value words for the window's runs (default VELLOMAR_AUTO_CLOSE=1: message boxes
#               close at once, so the unattended /qT run ends by itself)
#   GUI_ARGS    extra arguments after the window's /i /o /qT switches
#
# Every figure is the median of several runs of the whole process, measured with the shell's clock;
# peak memory is the maximum resident set size that /usr/bin/time reports. The drawings stay in the
# page cache between runs (one warm-up run first), so the figures are of the converter, not the disk.
# POV-Ray's own figures ("Parse Time", "Bounding Time") come from its statistics output.
# Paths (BENCH_DIR, BUILD_DIR, the source tree) must not contain blanks.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD

runs=5
pov_runs=3
pov_size=32x24
peer_runs=3
quick=0
only="floor,faces,mesh,baseline,objects,mixed,memory,peers,gui,path,nesting,binary,mesh2"
while [ $# -gt 0 ]; do
  case "$1" in
    --quick) quick=1 ;;
    --runs) runs=$2; shift ;;
    --pov-runs) pov_runs=$2; shift ;;
    --pov-size) pov_size=$2; shift ;;
    --peer-runs|--ezdxf-runs) peer_runs=$2; shift ;;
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
POVRAY=${POVRAY:-povray}
mkdir -p "$BENCH_DIR/out" "$BENCH_DIR/scenes"

[ -x /usr/bin/time ] || { echo "run_bench.sh: /usr/bin/time is missing (Debian package: time)" >&2; exit 1; }
if { wanted path || wanted mesh2; } && ! command -v "$POVRAY" >/dev/null; then
  echo "run_bench.sh: $POVRAY is missing (Debian package: povray)" >&2; exit 1
fi

echo "== building (Release) in $BUILD_DIR" >&2
build_log=$BENCH_DIR/build.log
cmake -S "$source_dir" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DVELLOMAR_TESTS=OFF >"$build_log" 2>&1 ||
  { tail -30 "$build_log" >&2; exit 1; }
targets=(vellomar-cli make_drawing read_drawing make_mesh_scene)
wanted gui && [ -z "${GUI_BIN:-}" ] && [ -f "$source_dir/app/gui/CMakeLists.txt" ] && targets+=(vellomar)
cmake --build "$BUILD_DIR" -j6 --target "${targets[@]}" >>"$build_log" 2>&1 ||
  { tail -30 "$build_log" >&2; exit 1; }
# The peers build on their own, each only when its library is installed; the baseline always.
if wanted peers || wanted baseline; then
  { cmake -S "$source_dir/bench/peers" -B "$BUILD_DIR/peers" -DCMAKE_BUILD_TYPE=Release &&
    cmake --build "$BUILD_DIR/peers" -j6; } >>"$build_log" 2>&1 || { tail -30 "$build_log" >&2; exit 1; }
fi
cli=$BUILD_DIR/vellomar-cli
make_drawing=$BUILD_DIR/make_drawing
read_drawing=$BUILD_DIR/read_drawing
make_mesh_scene=$BUILD_DIR/make_mesh_scene

# The basic output (one mesh {} per face, as written before mesh2) when the converter offers it.
basic_args=()
"$cli" --help 2>&1 | grep -q -- '--basic-output' && basic_args=(--basic-output)

# --- drawings -------------------------------------------------------------------------------

# made FILE GENERATOR ARGS...: runs GENERATOR ARGS... -o FILE unless FILE is there from the same
# generator source and arguments (whichever build made it); prints FILE.
made() {
  local file=$1 generator=$2; shift 2
  local key
  key="$(sha1sum "$source_dir/bench/$(basename "$generator").cpp" "$source_dir/bench/bench_random.h" | cut -c1-12 | tr '\n' ' ')$*"
  if [ ! -s "$file" ] || [ "$(cat "$file.args" 2>/dev/null)" != "$key" ]; then
    echo "== generating $(basename "$file") ($*)" >&2
    rm -f "$file.args"
    "$generator" "$@" -o "$file"
    echo "$key" >"$file.args"
  fi
  echo "$file"
}
drawing() { local name=$1; shift; made "$BENCH_DIR/$name.dxf" "$make_drawing" "$@"; }

# Only the drawings that the chosen cases read are made.
if [ $quick = 1 ]; then
  faces=(faces-100k --faces 100000)
  mesh=(mesh-300 --meshes 1 --mesh-size 300x300)
  objects=(objects-20k --objects 20000 --group-fraction 0.5 --groups-depth 3 --blocks 4)
  mixed=(mixed-20mb --preset mixed --megabytes 20)
  small=(mixed-5mb --preset mixed --megabytes 5)
  large=(mixed-40mb --preset mixed --megabytes 40)
  path_faces=(1000 10000 100000)
  path_meshes=(80 160)
  big_mesh=300
  nests=("50 100" "1000 1" "1000 4" "2000 1")
  mesh2_triangles=100000
  mesh2_sizes=("2 mesh" "2 mesh2" "20 mesh2" "200 mesh2" "1000 mesh2" "3000 mesh2" "10000 mesh2" "30000 mesh2" "100000 mesh2"
    "20 mesh2 clustered" "200 mesh2 clustered" "1000 mesh2 clustered")
else
  faces=(faces-1m --preset faces)
  mesh=(mesh-1000 --meshes 1 --mesh-size 1000x1000)
  objects=(objects-200k --preset objects)
  mixed=(mixed-100mb --preset mixed --megabytes 100)
  small=(mixed-50mb --preset mixed --megabytes 50)
  large=(mixed-400mb --preset mixed --megabytes 400)
  path_faces=(10000 100000 1000000)
  path_meshes=(256 512)
  big_mesh=1000
  nests=("50 1000" "1000 1" "1000 16" "2000 1")
  mesh2_triangles=1000000
  mesh2_sizes=("2 mesh" "2 mesh2" "20 mesh2" "200 mesh2" "2000 mesh2" "10000 mesh2" "30000 mesh2" "100000 mesh2" "300000 mesh2" "1000000 mesh2"
    "20 mesh2 clustered" "200 mesh2 clustered" "2000 mesh2 clustered" "10000 mesh2 clustered")
fi
{ wanted floor || wanted faces || wanted baseline || wanted peers || wanted ezdxf || wanted gui || wanted binary; } &&
  faces_dxf=$(drawing "${faces[@]}")
# The same entities with coordinates as CAD programs write them: 16 significant digits.
{ wanted faces || wanted baseline; } && faces_cad_dxf=$(drawing "${faces[0]}-cad" "${faces[@]:1}" --numbers cad)
{ wanted mesh || wanted baseline; } && mesh_dxf=$(drawing "${mesh[@]}") &&
  mesh_cad_dxf=$(drawing "${mesh[0]}-cad" "${mesh[@]:1}" --numbers cad)
wanted objects && objects_dxf=$(drawing "${objects[@]}")
wanted mixed && mixed_dxf=$(drawing "${mixed[@]}")
wanted memory && small_dxf=$(drawing "${small[@]}") && large_dxf=$(drawing "${large[@]}")

# --- measuring ------------------------------------------------------------------------------

megabytes() { awk -v b="$(stat -c %s "$1")" 'BEGIN { printf "%.1f", b / 1e6 }'; }
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# attempt OUTDIR CMD...: runs CMD once in an empty OUTDIR, its output to OUTDIR.log; prints
# "wall-seconds peak-KB" and returns the command's status.
attempt() {
  local outdir=$1; shift
  rm -rf "$outdir"; mkdir -p "$outdir"
  local start=$EPOCHREALTIME status=0
  /usr/bin/time -f '%M' -o "$outdir.rss" "$@" >"$outdir.log" 2>&1 || status=$?
  local end=$EPOCHREALTIME
  awk -v s="$start" -v e="$end" -v k="$(tail -1 "$outdir.rss")" 'BEGIN { printf "%.4f %d\n", e - s, k }'
  return $status
}

# once OUTDIR CMD...: attempt, but a failing command ends the benchmark.
once() {
  local outdir=$1
  if ! attempt "$@"; then
    shift
    echo "run_bench.sh: failed: $* (see $outdir.log)" >&2
    tail -5 "$outdir.log" >&2
    exit 1
  fi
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

# pov_series N DIR SCENE: N renders of DIR/SCENE at pov_size, from DIR; prints "median-wall
# median-parse median-bounding median-trace max-peak-KB", or "failed" with POV-Ray's error on
# standard error.
pov_series() {
  local n=$1 dir=$2 scene=$3 log=$2.povray
  local walls=() parses=() boundings=() traces=() peak=0 start end
  for ((i = 0; i < n; i++)); do
    start=$EPOCHREALTIME
    if ! (cd "$dir" && /usr/bin/time -f '%M' -o "$log.rss" "$POVRAY" +I"$scene" +W"${pov_size%x*}" +H"${pov_size#*x}" -D -F >"$log" 2>&1); then
      echo "   POV-Ray failed on $dir/$scene: $(grep -a -m1 -E 'Error|error' "$log" || tail -1 "$log")" >&2
      echo failed
      return
    fi
    end=$EPOCHREALTIME
    walls+=("$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }')")
    parses+=("$(pov_seconds 'Parse Time' "$log")")
    boundings+=("$(pov_seconds 'Bounding Time' "$log")")
    traces+=("$(pov_seconds 'Trace Time' "$log")")
    local k; k=$(tail -1 "$log.rss"); peak=$(( k > peak ? k : peak ))
  done
  echo "$(printf '%s\n' "${walls[@]}" | median) $(printf '%s\n' "${parses[@]}" | median)" \
    "$(printf '%s\n' "${boundings[@]}" | median) $(printf '%s\n' "${traces[@]}" | median) $peak"
}
# pov_seconds LABEL LOG: the seconds in POV-Ray's "LABEL: 0 hours 0 minutes 8 seconds (8.112 seconds)".
pov_seconds() { grep -a -m1 "$1:" "$2" | sed -n 's/.*(\([0-9.]*\) seconds).*/\1/p' | grep . || echo 0; }

rate() { awk -v mb="$1" -v s="$2" 'BEGIN { printf "%.0f", mb / s }'; }
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
status_of() { grep -a 'Converted' "$1.log" | tail -1 || true; }
# the converter's message on a refused drawing, without its program name
refusal_of() { grep -a -m1 'vellomar-cli:' "$1.log" | sed "s|^vellomar-cli: ||; s|$BENCH_DIR/||g" | cut -c1-160 || true; }

results=$BENCH_DIR/results.md
rows=()
row() { rows+=("| $1 | $2 | $3 | $4 | $5 | $6 |"); echo "   $1: $3 s, $4 MB/s, peak $5 MiB  $6" >&2; }
comparisons=()

cli_case() { # LABEL DRAWING NAME
  local label=$1 dxf=$2 name=$3 mb r
  mb=$(megabytes "$dxf")
  echo "== $label: vellomar-cli $(basename "$dxf"), $runs runs" >&2
  r=$(series "$runs" "$BENCH_DIR/out/$name" "$cli" "$dxf" -o "$BENCH_DIR/out/$name/scene.pov")
  row "$label" "$mb" "${r% *}" "$(rate "$mb" "${r% *}")" "$(mib "${r#* }")" "$(status_of "$BENCH_DIR/out/$name")"
}

# faces_of INC: the face texts of an include file, one a line, in their order.
faces_of() { awk 'BEGIN { RS = "\r\n" } /^mesh \{/ { gsub(/\n/, "|"); print }' "$1"; }

# same_faces CLI_INC PEER_INC: does the peer write the converter's face texts?
same_faces() {
  local a=$BENCH_DIR/out/faces-a.txt b=$BENCH_DIR/out/faces-b.txt verdict
  faces_of "$1" >"$a"; faces_of "$2" >"$b"
  if [ ! -s "$a" ]; then
    verdict="not compared (no mesh {} face texts in the converter's output)"
  elif cmp -s "$a" "$b"; then
    verdict="same face text"
  else
    LC_ALL=C sort -S 512M -o "$a" "$a"; LC_ALL=C sort -S 512M -o "$b" "$b"
    if cmp -s "$a" "$b"; then
      verdict="same face texts, in another order"
    else
      verdict="$(LC_ALL=C comm -23 "$a" "$b" | wc -l) of $(wc -l <"$a") face texts differ"
    fi
  fi
  rm -f "$a" "$b"
  echo "$verdict"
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
if wanted faces; then
  cli_case "3DFACEs, CAD numbers ($(basename "$faces_cad_dxf" .dxf))" "$faces_cad_dxf" faces-cad
  cli_case "3DFACEs, short numbers ($(basename "$faces_dxf" .dxf))" "$faces_dxf" faces
fi
if wanted mesh; then
  cli_case "polygon mesh, CAD numbers ($(basename "$mesh_cad_dxf" .dxf))" "$mesh_cad_dxf" mesh-cad
  cli_case "polygon mesh, short numbers ($(basename "$mesh_dxf" .dxf))" "$mesh_dxf" mesh
fi
wanted objects && cli_case "parametric objects ($(basename "$objects_dxf" .dxf))" "$objects_dxf" objects
wanted mixed && cli_case "mixed, every kind ($(basename "$mixed_dxf" .dxf))" "$mixed_dxf" mixed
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

# --- peers: the same face text from dxflib, assimp and ezdxf, in turns with vellomar-cli ---------

peer_command() { # NAME OUTPUT: the peer's command line, or nothing when it is not there
  case $1 in
    dxflib|assimp) [ -x "$BUILD_DIR/peers/$1_faces" ] && echo "$BUILD_DIR/peers/$1_faces $faces_dxf $2" ;;
    ezdxf) "$PYTHON" -c 'import ezdxf' 2>/dev/null && echo "$PYTHON $source_dir/bench/peers/ezdxf_faces.py $faces_dxf $2" ;;
  esac
  return 0
}
peer_missing() {
  case $1 in
    dxflib) echo "not built (Debian package libdxflib-dev)" ;;
    assimp) echo "not built (Debian package libassimp-dev)" ;;
    ezdxf) echo "$PYTHON cannot import ezdxf (Debian package python3-ezdxf)" ;;
  esac
}
peers=()
wanted peers && peers=(dxflib assimp ezdxf)
! wanted peers && wanted ezdxf && peers=(ezdxf)
for peer in "${peers[@]}"; do
  out_a=$BENCH_DIR/out/turn-cli out_b=$BENCH_DIR/out/turn-$peer
  peer_cmd=$(peer_command "$peer" "$out_b/faces.inc")
  if [ -z "$peer_cmd" ]; then
    echo "== $peer: $(peer_missing "$peer"); skipped" >&2
    continue
  fi
  mb=$(megabytes "$faces_dxf")
  echo "== $peer: vellomar-cli ${basic_args[*]} and the $peer peer in turns on $(basename "$faces_dxf"), $peer_runs pairs" >&2
  r=($(turns "$peer_runs" "$out_a" "$out_b" "$cli $faces_dxf -o $out_a/scene.pov ${basic_args[*]}" "$peer_cmd"))
  row "$peer peer ($(basename "$faces_dxf" .dxf))" "$mb" "${r[1]}" "$(rate "$mb" "${r[1]}")" "$(mib "${r[4]}")" \
    "$(same_faces "$out_a/scene.inc" "$out_b/faces.inc")"
  comparisons+=("vellomar-cli vs $peer on $(basename "$faces_dxf"): cli median ${r[0]} s ($(rate "$mb" "${r[0]}") MB/s, $(mib "${r[3]}") MiB), $peer median ${r[1]} s; $peer/cli = ${r[2]} (median of $peer_runs pairs)")
done

# --- the hand-written fast baseline, in turns with vellomar-cli on faces and a mesh, both forms ---

# same_statements CLI_INC BASELINE_INC: does the baseline write the converter's mesh statements?
# The baseline's file holds them alone; the converter's include file holds them from its first
# "mesh {" on, with empty lines between kinds of entity, then the end of the union.
same_statements() {
  local a=$BENCH_DIR/out/statements-a.txt verdict
  sed -n '/^mesh {/,$p' "$1" | grep -v $'^\r$' >"$a"
  if [ ! -s "$a" ]; then verdict="not compared (no mesh {} statements in the converter's output)"
  elif cmp -s -n "$(stat -c %s "$2")" "$a" "$2" && ! tail -c +"$(( $(stat -c %s "$2") + 1 ))" "$a" | grep -q '^mesh {'; then
    verdict="same text"
  else verdict="texts differ"; fi
  rm -f "$a"
  echo "$verdict"
}
baseline_rows=()
if wanted baseline; then
  if [ ! -x "$BUILD_DIR/peers/baseline" ]; then
    echo "run_bench.sh: the baseline did not build (see $build_log)" >&2; exit 1
  fi
  for dxf in "$faces_cad_dxf" "$faces_dxf" "$mesh_cad_dxf" "$mesh_dxf"; do
    name=$(basename "$dxf" .dxf)
    cells=()
    for output in full basic; do
      args=(); [ $output = basic ] && args=("${basic_args[@]}")
      out_a=$BENCH_DIR/out/turn-cli out_b=$BENCH_DIR/out/turn-baseline
      echo "== baseline: vellomar-cli ${args[*]} and the baseline in turns on $name.dxf, $runs pairs" >&2
      r=($(turns "$runs" "$out_a" "$out_b" "$cli $dxf -o $out_a/scene.pov ${args[*]}" "$BUILD_DIR/peers/baseline $dxf $out_b/scene.inc"))
      cells+=("${r[0]} s, $(awk -v x="${r[2]}" 'BEGIN { printf "%.2f", x }')×")
      [ $output = basic ] && verdict=$(same_statements "$out_a/scene.inc" "$out_b/scene.inc")
      baseline_s=${r[1]}
    done
    baseline_rows+=("| $name | $(megabytes "$dxf") | $baseline_s s | ${cells[0]} | ${cells[1]} | $verdict |")
    echo "   ${baseline_rows[-1]}" >&2
  done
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

# --- hostile input: deep nesting and a very large mesh; the converter's peak memory ------------

# cli_try_case LABEL DRAWING NAME: like cli_case, but a refused drawing is a row saying so.
cli_try_case() {
  local label=$1 dxf=$2 name=$3 mb r n
  mb=$(megabytes "$dxf")
  n=$(( runs < 3 ? runs : 3 ))
  echo "== $label: vellomar-cli $(basename "$dxf"), $n runs" >&2
  if ! r=$(attempt "$BENCH_DIR/out/$name" "$cli" "$dxf" -o "$BENCH_DIR/out/$name/scene.pov"); then
    row "$label" "$mb" "${r% *}" "$(rate "$mb" "${r% *}")" "$(mib "${r#* }")" \
      "refused: $(refusal_of "$BENCH_DIR/out/$name")"
    return
  fi
  r=$(series "$n" "$BENCH_DIR/out/$name" "$cli" "$dxf" -o "$BENCH_DIR/out/$name/scene.pov")
  local kb=${r#* } output
  output=$(du -cb "$BENCH_DIR/out/$name"/* | tail -1 | awk '{ printf "%.1f", $1 / 1e6 }')
  row "$label" "$mb" "${r% *}" "$(rate "$mb" "${r% *}")" "$(mib "$kb")" \
    "$(status_of "$BENCH_DIR/out/$name"); output $output MB; peak $( [ "$kb" -lt 51200 ] && echo below || echo above ) 50 MB"
  rm -rf "$BENCH_DIR/out/$name" # hundreds of MB of include file
}
if wanted nesting; then
  for nest in "${nests[@]}"; do
    read -r depth count <<<"$nest"
    dxf=$(drawing "nest-${depth}x$count" --objects "$count" --group-fraction 1 --groups-depth "$depth")
    cli_try_case "$count objects, each groups nested $depth deep ($(basename "$dxf" .dxf))" "$dxf" "nest-${depth}x$count"
  done
  dxf=$(drawing "mesh-${big_mesh}" --meshes 1 --mesh-size "${big_mesh}x${big_mesh}")
  cli_try_case "one ${big_mesh} x ${big_mesh} polygon mesh ($(basename "$dxf" .dxf))" "$dxf" "mesh-$big_mesh"
fi

# --- binary DXF: the face drawing in binary form, against its ASCII form ------------------------

if wanted binary; then
  # ezdxf reads the binary forms back: the same groups and entities as the ASCII form.
  check_dxf=$(drawing mixed-2mb --preset mixed --megabytes 2)
  for form in binary binary-r12; do
    check_bin=$(drawing "mixed-2mb-$form" --preset mixed --megabytes 2 "--$form")
    if "$PYTHON" -c 'import ezdxf' 2>/dev/null; then
      verdict=$("$PYTHON" "$source_dir/bench/check_binary.py" "$check_dxf" "$check_bin" 2>&1) ||
        { echo "run_bench.sh: the --$form drawing is not the ASCII one: $verdict" >&2; exit 1; }
      comparisons+=("ezdxf reads $(basename "$check_bin") back: $verdict of $(basename "$check_dxf")")
    fi
  done
  binary_dxf=$(drawing "$(basename "$faces_dxf" .dxf)-binary" "${faces[@]:1}" --binary)
  mb=$(megabytes "$binary_dxf")
  name=$(basename "$binary_dxf" .dxf)
  echo "== binary: vellomar-cli $(basename "$binary_dxf")" >&2
  if ! r=$(attempt "$BENCH_DIR/out/$name" "$cli" "$binary_dxf" -o "$BENCH_DIR/out/$name/scene.pov"); then
    row "3DFACEs, binary DXF ($name)" "$mb" "${r% *}" "" "$(mib "${r#* }")" "refused: $(refusal_of "$BENCH_DIR/out/$name")"
  else
    out_a=$BENCH_DIR/out/turn-ascii out_b=$BENCH_DIR/out/turn-binary
    echo "== binary: vellomar-cli on the ASCII and the binary form in turns, $runs pairs" >&2
    r=($(turns "$runs" "$out_a" "$out_b" "$cli $faces_dxf -o $out_a/scene.pov" "$cli $binary_dxf -o $out_b/scene.pov"))
    same="scene differs from the ASCII form's"
    diff -r "$out_a" "$out_b" >/dev/null && same="same scene as from the ASCII form"
    row "3DFACEs, binary DXF ($name)" "$mb" "${r[1]}" "$(rate "$mb" "${r[1]}")" "$(mib "${r[4]}")" "$same"
    comparisons+=("binary vs ASCII face drawing: ASCII median ${r[0]} s ($(megabytes "$faces_dxf") MB), binary median ${r[1]} s ($mb MB); binary/ASCII = ${r[2]} (median of $runs pairs)")
    for form in binary binary-r12; do
      out_a=$BENCH_DIR/out/mixed-ascii out_b=$BENCH_DIR/out/mixed-$form
      attempt "$out_a" "$cli" "$check_dxf" -o "$out_a/scene.pov" >/dev/null || true
      if attempt "$out_b" "$cli" "$BENCH_DIR/mixed-2mb-$form.dxf" -o "$out_b/scene.pov" >/dev/null; then
        diff -r "$out_a" "$out_b" >/dev/null && same="the same files" || same="files that differ"
      else
        same="a refusal: $(refusal_of "$out_b")"
      fi
      comparisons+=("every kind of entity, ASCII and --$form: the converter writes $same")
    done
  fi
fi

# --- the whole path: converting, then POV-Ray's parse, in the full and the basic output --------

path_rows=()
if wanted path; then
  path_drawings=()
  for n in "${path_faces[@]}"; do
    if [ "$n" = 1000000 ] && [ $quick = 0 ]; then path_drawings+=("$(drawing faces-1m --preset faces)")
    else path_drawings+=("$(drawing "faces-$n" --faces "$n")"); fi
  done
  for m in "${path_meshes[@]}"; do path_drawings+=("$(drawing "mesh-$m" --meshes 1 --mesh-size "${m}x$m")"); done
  for dxf in "${path_drawings[@]}"; do
    name=$(basename "$dxf" .dxf)
    cells=()
    for output in full basic; do
      if [ $output = basic ] && [ ${#basic_args[@]} = 0 ]; then cells+=("n/a n/a n/a n/a n/a n/a n/a n/a"); continue; fi
      args=(); [ $output = basic ] && args=("${basic_args[@]}")
      dir=$BENCH_DIR/out/path-$name-$output
      echo "== path: vellomar-cli $name.dxf ${args[*]}, $runs runs; POV-Ray $pov_runs runs" >&2
      c=$(series "$runs" "$dir" "$cli" "$dxf" -o "$dir/scene.pov" "${args[@]}")
      p=$(pov_series "$pov_runs" "$dir" scene.pov)
      if [ "$p" = failed ]; then p="failed failed failed failed 0"; total=failed
      else total=$(awk -v a="${c% *}" -v b="${p%% *}" 'BEGIN { printf "%.2f", a + b }'); fi
      read -r pwall pparse pbound ptrace ppeak <<<"$p"
      cells+=("${c% *} $(mib "${c#* }") $pparse $pbound $ptrace $pwall $( [ "$pwall" = failed ] && echo failed || mib "$ppeak") $total")
      rm -rf "$dir"
    done
    line="| $name | $(megabytes "$dxf")"
    for col in 1 2 3 4 5 6 7 8; do
      line+=" | $(echo "${cells[0]}" | cut -d' ' -f$col) / $(echo "${cells[1]}" | cut -d' ' -f$col)"
    done
    path_rows+=("$line |")
    echo "   $line |" >&2
  done
fi

# --- mesh2: POV-Ray's parse of the same triangles in objects of different sizes ----------------

mesh2_rows=()
if wanted mesh2; then
  declare -A mesh2_cost mesh2_peak
  for size in "${mesh2_sizes[@]}"; do
    read -r per syntax placement <<<"$size"
    placement=${placement:-scattered}
    flags=(); [ "$placement" = clustered ] && flags=(--clustered)
    scene=$(made "$BENCH_DIR/scenes/t$mesh2_triangles-k$per-$syntax-$placement.pov" "$make_mesh_scene" \
      --triangles "$mesh2_triangles" --per-object "$per" --syntax "$syntax" "${flags[@]}")
    echo "== mesh2: POV-Ray on $(basename "$scene"), $pov_runs runs" >&2
    p=$(pov_series "$pov_runs" "$BENCH_DIR/scenes" "$(basename "$scene")")
    [ "$p" = failed ] && p="failed failed failed failed 0"
    read -r pwall pparse pbound ptrace ppeak <<<"$p"
    objects=$(( (mesh2_triangles + per - 1) / per ))
    mesh2_rows+=("| $per | $objects | $syntax, $placement | $(megabytes "$scene") | $pparse | $pbound | $ptrace | $pwall | $(mib "$ppeak") |")
    echo "   ${mesh2_rows[-1]}" >&2
    [ "$placement" = scattered ] && [ "$pwall" != failed ] &&
      mesh2_cost[$per-$syntax]=$(awk -v a="$pparse" -v b="$pbound" 'BEGIN { print a + b }') mesh2_peak[$per-$syntax]=$ppeak
  done
  # The cost of one object: two-triangle objects against the same triangles in 10,000-triangle
  # ones, in parse and bounding time (POV-Ray's own figures) and in peak memory.
  big=$(( mesh2_triangles < 10000 ? mesh2_triangles : 10000 ))
  for syntax in mesh mesh2; do
    [ -n "${mesh2_cost[2-$syntax]:-}" ] && [ -n "${mesh2_cost[$big-mesh2]:-}" ] || continue
    objects=$(( mesh2_triangles / 2 - (mesh2_triangles + big - 1) / big ))
    comparisons+=("POV-Ray's cost of one object ($syntax of 2 triangles against mesh2 of $big): $(awk -v a="${mesh2_cost[2-$syntax]}" -v b="${mesh2_cost[$big-mesh2]}" -v n="$objects" 'BEGIN { printf "%.1f us of parse and bounding", (a - b) / n * 1e6 }') and $(awk -v a="${mesh2_peak[2-$syntax]}" -v b="${mesh2_peak[$big-mesh2]}" -v n="$objects" 'BEGIN { printf "%.2f kB", (a - b) * 1024 / n / 1000 }') of memory per object")
  done
fi

{
  echo "Machine: $(nproc) processors, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //'), $(awk '/MemTotal/ { printf "%.0f GiB", $2 / 1048576 }' /proc/meminfo); single-threaded runs, warm page cache."
  echo "Build: $(git -C "$source_dir" rev-parse --short HEAD 2>/dev/null || echo '?'), Release. Figures: median of $runs runs (peers: $peer_runs pairs; POV-Ray: $pov_runs runs), whole process, 1 MB = 10^6 bytes."
  if [ ${#rows[@]} -gt 0 ]; then
    echo
    echo "| case | input MB | median s | input MB/s | peak RSS MiB | notes |"
    echo "|---|---:|---:|---:|---:|---|"
    printf '%s\n' "${rows[@]}"
  fi
  if [ ${#baseline_rows[@]} -gt 0 ]; then
    echo
    echo "vellomar-cli against the hand-written fast baseline (bench/peers/baseline.cpp), in turns: its median and the median of the pairwise ratios baseline / vellomar-cli (how many times the baseline's speed); the baseline's text against the basic output's."
    echo
    echo "| drawing | input MB | baseline | vellomar-cli, full output | vellomar-cli, basic output | baseline's text |"
    echo "|---|---:|---:|---:|---:|---|"
    printf '%s\n' "${baseline_rows[@]}"
  fi
  if [ ${#path_rows[@]} -gt 0 ]; then
    echo
    echo "From drawing to picture: vellomar-cli, then POV-Ray at $pov_size -D -F from the scene's folder; each cell full / basic output$([ ${#basic_args[@]} = 0 ] && echo ' (this vellomar-cli has no --basic-output: n/a)'). Parse, bounding and trace: POV-Ray's own figures; total: converter + POV-Ray wall."
    echo
    echo "| drawing | input MB | converter s | converter MiB | POV-Ray parse s | bounding s | trace s | POV-Ray wall s | POV-Ray peak MiB | total s |"
    echo "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|"
    printf '%s\n' "${path_rows[@]}"
  fi
  if [ ${#mesh2_rows[@]} -gt 0 ]; then
    echo
    echo "POV-Ray on $mesh2_triangles triangles in objects of a given size (make_mesh_scene), $pov_size -D -F; the quads of an object scattered over the plan or clustered:"
    echo
    echo "| triangles per object | objects | syntax, placement | scene MB | parse s | bounding s | trace s | POV-Ray wall s | peak MiB |"
    echo "|---:|---:|---|---:|---:|---:|---:|---:|---:|"
    printf '%s\n' "${mesh2_rows[@]}"
  fi
  [ ${#comparisons[@]} -gt 0 ] && { echo; printf -- '- %s\n' "${comparisons[@]}"; }
} | tee "$results"
echo >&2
echo "(written to $results)" >&2
