#!/usr/bin/env bash
# How busy --frames keeps the processors it may use: the flyby example (24 frames) converted and
# rendered by vellomar-cli --frames --jobs J on a few processors (taskset), for several J, in
# rounds that run the J in turn. For each run: wall seconds, the processor seconds of vellomar-cli
# and its POV-Rays, and their share of what the processors could give, wall x processors; also
# the same share of what the other programs of the machine left them (from /proc/stat: the busy
# time of those processors less ours), since a shared machine lends them elsewhere too.
#
# usage: bench/frames_bench.sh [--cpus LIST] [--jobs "J ..."] [--rounds N] [--size WxH]
#   --cpus LIST   processors, as taskset takes them (default 0-3)
#   --jobs "J"    POV-Rays side by side to time (default: 1, 2 and 3 per processor, and the default)
#   --rounds N    rounds (default 3)
#   --size WxH    picture size (default 800x600)
# environment: BENCH_DIR (default /tmp/vellomar-bench), BUILD_DIR (default build-release)
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD

cpus=0-3
jobs=""
rounds=3
size=800x600
while [ $# -gt 0 ]; do
  case "$1" in
    --cpus) cpus=$2; shift ;;
    --jobs) jobs=$2; shift ;;
    --rounds) rounds=$2; shift ;;
    --size) size=$2; shift ;;
    -h|--help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;;
    *) echo "frames_bench.sh: unknown argument $1" >&2; exit 2 ;;
  esac
  shift
done

BENCH_DIR=${BENCH_DIR:-/tmp/vellomar-bench}
BUILD_DIR=${BUILD_DIR:-$source_dir/build-release}
[ -x /usr/bin/time ] || { echo "frames_bench.sh: /usr/bin/time is missing (Debian package: time)" >&2; exit 1; }
command -v povray >/dev/null || { echo "frames_bench.sh: povray is missing (Debian package: povray)" >&2; exit 1; }
echo "== building vellomar-cli (Release) in $BUILD_DIR" >&2
{ cmake -S "$source_dir" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DVELLOMAR_TESTS=OFF &&
  cmake --build "$BUILD_DIR" -j6 --target vellomar-cli; } >"$BENCH_DIR.frames-build.log" 2>&1 ||
  { tail -20 "$BENCH_DIR.frames-build.log" >&2; exit 1; }
cli=$BUILD_DIR/vellomar-cli

# The processors of the list, one a line.
cpu_list() {
  local part
  for part in ${1//,/ }; do
    if [[ $part == *-* ]]; then seq "${part%-*}" "${part#*-}"; else echo "$part"; fi
  done
}
mapfile -t processors < <(cpu_list "$cpus")
count=${#processors[@]}
[ -n "$jobs" ] || jobs="$count $((2 * count)) $((3 * count)) default"

# busy_ticks: the busy time (all but idle and iowait) of the chosen processors, in USER_HZ ticks.
busy_ticks() {
  local pattern
  pattern=$(printf '^cpu%s |' "${processors[@]}")
  grep -E "${pattern%|}" /proc/stat | awk '{ busy += $2 + $3 + $4 + $7 + $8 + $9 } END { print busy }'
}
hz=$(getconf CLK_TCK)

folder=$BENCH_DIR/frames
mkdir -p "$folder"
declare -A walls cpus_used shares available
for ((round = 0; round < rounds; round++)); do
  read -ra order <<<"$jobs"
  # each round starts at another J, so that a slow spell does not fall on one of them alone
  shift_by=$((round % ${#order[@]}))
  order=("${order[@]:shift_by}" "${order[@]:0:shift_by}")
  for j in "${order[@]}"; do
    args=(); [ "$j" = default ] || args=(--jobs "$j")
    rm -f "$folder"/flyby*.png
    before=$(busy_ticks)
    /usr/bin/time -f '%e %U %S' -o "$folder/time" taskset -c "$cpus" "$cli" "$source_dir/examples/flyby.dxf" \
      -o "$folder/flyby.pov" --name flyby --frames --size "$size" "${args[@]}" >"$folder/log" 2>&1 ||
      { echo "frames_bench.sh: the run failed:" >&2; tail -5 "$folder/log" >&2; exit 1; }
    after=$(busy_ticks)
    read -r wall user system <"$folder/time"
    line=$(awk -v w="$wall" -v u="$user" -v s="$system" -v b=$((after - before)) -v hz="$hz" -v n="$count" 'BEGIN {
      ours = u + s; others = b / hz - ours; if (others < 0) others = 0
      printf "%.2f %.2f %.3f %.3f", w, ours, ours / (w * n), ours / (w * n - others) }')
    read -r w c share left <<<"$line"
    walls[$j]+="$w " cpus_used[$j]+="$c " shares[$j]+="$share " available[$j]+="$left "
    echo "   round $((round + 1)), jobs $j: $w s wall, $c processor-s, $share of wall x $count, $left of what the others left" >&2
  done
done

median() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
echo "Machine: $(nproc) processors, taskset $cpus ($count); the flyby, 24 frames at $size antialiased, conversion included; medians of $rounds rounds."
echo
echo "| POV-Rays side by side | wall s | processor-s | processor-s / wall / processors | the same, of what other programs left |"
echo "|---|---:|---:|---:|---:|"
for j in $jobs; do
  echo "| $j | $(median <<<"${walls[$j]}") | $(median <<<"${cpus_used[$j]}") | $(median <<<"${shares[$j]}") | $(median <<<"${available[$j]}") |"
done
