#!/usr/bin/env bash
# Rendering an animation on the test cluster against rendering it here: the 48-frame fly-around of
# examples/make_examples.py, antialiased, rendered with vellomar-cli --frames here ("local") and
# submitted with --slurm --wait to a test cluster of this machine ("default": the tasks the
# cluster chooses; a number N: --frames-per-task N). Each run starts from a folder without
# pictures and ends when every frame is written, so a cluster run times the whole job:
# conversion, sbatch, the tasks' start, POV-Ray, and the polling that sees the last frame.
#
# usage: bench/cluster_bench.sh [--rounds N] [--size WxH] [--nodes N] [--ways "local default 1"]
#                                                                       (as root: the daemons)
#   --ways: how to render, each round in another order; the first is the one the others are set against
#   --nodes: the test cluster's nodes, which share this machine's processors
# environment: BENCH_DIR (default /tmp/vellomar-cluster-bench), CLI (default build-release/vellomar-cli,
#              then build/vellomar-cli)
#
# A round runs every way once, starting with a different one each round, so that a slow spell of
# a shared machine falls on all of them alike; the table gives the median wall time of each way
# and the median of the rounds' ratios to the first way.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
rounds=5
size=800x600
nodes=1
ways=(local default 1)
while [ $# -gt 0 ]; do
  case "$1" in
    --rounds) rounds=$2; shift 2 ;;
    --size) size=$2; shift 2 ;;
    --nodes) nodes=$2; shift 2 ;;
    --ways) read -r -a ways <<<"$2"; shift 2 ;;
    *) echo "usage: $0 [--rounds N] [--size WxH] [--nodes N] [--ways \"local default 1\"]" >&2; exit 2 ;;
  esac
done
cli=${CLI:-}
if [ -z "$cli" ]; then
  for candidate in build-release/vellomar-cli build/vellomar-cli; do
    if [ -x "$candidate" ]; then cli=$source_dir/$candidate; break; fi
  done
fi
[ -n "$cli" ] || { echo "no vellomar-cli built (cmake --build build-release)" >&2; exit 1; }

bench=${BENCH_DIR:-/tmp/vellomar-cluster-bench}
mkdir -p "$bench"
chmod 755 "$bench" # munged wants the folders above its socket searchable by all
state=$(scripts/slurm-test-cluster.sh start --nodes "$nodes" "$bench/cluster")
trap 'scripts/slurm-test-cluster.sh stop "$state" 2>/dev/null || true' EXIT
export SLURM_CONF=$state/slurm.conf
python3 examples/make_examples.py --flyby 48 "$bench/fly48.dxf"

declare -A times tasks
# Seconds, to a thousandth, since the EPOCHREALTIME given.
elapsed() { awk -v a="$1" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.3f", b - a }'; }

runOnce() {
  local way=$1 folder=$bench/$1
  rm -rf "$folder"
  mkdir -p "$folder"
  local how=(--slurm --wait)
  case $way in
    local) how=() ;;
    default) ;;
    *) how+=(--frames-per-task "$way") ;;
  esac
  local start=$EPOCHREALTIME
  "$cli" "$bench/fly48.dxf" -o "$folder/fly48.pov" --name flyby --size "$size" --frames "${how[@]}" \
    >"$folder/out.txt" 2>&1 || { cat "$folder/out.txt" >&2; exit 1; }
  elapsed "$start"
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)" >&2
for ((round = 0; round < rounds; round++)); do
  for ((k = 0; k < ${#ways[@]}; k++)); do
    way=${ways[$(((round + k) % ${#ways[@]}))]}
    seconds=$(runOnce "$way")
    times[$way]+="$seconds "
    tasks[$way]=$(sed -n 's/^Submitted job [0-9]*: .* in \([0-9]*\) task(s)$/\1/p' "$bench/$way/out.txt")
    echo "round $((round + 1)): $way $seconds s" >&2
  done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)" >&2

median() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
base=${ways[0]}
echo "| way | tasks | wall (median of $rounds) | time over $base (median of the rounds; lowest-highest) |"
echo "| --- | ---: | ---: | ---: |"
read -r -a first <<<"${times[$base]}"
for way in "${ways[@]}"; do
  read -r -a these <<<"${times[$way]}"
  ratios=""
  for ((i = 0; i < rounds; i++)); do ratios+="$(awk -v a="${first[$i]}" -v b="${these[$i]}" 'BEGIN { printf "%.2f", b / a }') "; done
  low=$(tr ' ' '\n' <<<"$ratios" | grep . | sort -g | head -1)
  high=$(tr ' ' '\n' <<<"$ratios" | grep . | sort -g | tail -1)
  printf '| %s | %s | %.1f s | %.2f (%s-%s) |\n' "$way" "${tasks[$way]:--}" "$(median <<<"${times[$way]}")" \
    "$(median <<<"$ratios")" "$low" "$high"
done
