#!/usr/bin/env bash
# Speed-up of rendering an animation on the one-machine test cluster: the 48-frame fly-around of
# examples/make_examples.py, 800 x 600 antialiased, submitted with vellomar-cli --slurm --wait as
# 1, 2, 4 and 8 tasks (48, 24, 12 and 6 frames a task). Each run starts from a folder without
# pictures and ends when every frame is written, so it times the whole job: conversion, sbatch,
# the tasks' start, POV-Ray, and the polling that sees the last frame.
#
# usage: bench/cluster_bench.sh [--rounds N] [--size WxH] [--tasks "1 2 4 8"]   (as root: the daemons)
#   --tasks: the task counts to time, each dividing 48; the first is the one the others are set against
# environment: BENCH_DIR (default /tmp/vellomar-cluster-bench), CLI (default build-release/vellomar-cli,
#              then build/vellomar-cli)
#
# A round runs every task count once, starting with a different one each round, so that a slow
# spell of a shared machine falls on all of them alike; the table gives the median wall time of
# each task count and the median of the rounds' speed-ups over one task.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
rounds=5
size=800x600
tasks_list=(1 2 4 8)
while [ $# -gt 0 ]; do
  case "$1" in
    --rounds) rounds=$2; shift 2 ;;
    --size) size=$2; shift 2 ;;
    --tasks) read -r -a tasks_list <<<"$2"; shift 2 ;;
    *) echo "usage: $0 [--rounds N] [--size WxH] [--tasks \"1 2 4 8\"]" >&2; exit 2 ;;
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
state=$(scripts/slurm-test-cluster.sh start "$bench/cluster")
trap 'scripts/slurm-test-cluster.sh stop "$state" 2>/dev/null || true' EXIT
export SLURM_CONF=$state/slurm.conf
python3 examples/make_examples.py --flyby 48 "$bench/fly48.dxf"

declare -A times
# Seconds, to a thousandth, since the EPOCHREALTIME given.
elapsed() { awk -v a="$1" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.3f", b - a }'; }

runOnce() {
  local tasks=$1 folder=$bench/tasks$1
  rm -rf "$folder"
  mkdir -p "$folder"
  local start=$EPOCHREALTIME
  "$cli" "$bench/fly48.dxf" -o "$folder/fly48.pov" --name flyby --size "$size" --frames --slurm \
    --frames-per-task $((48 / tasks)) --wait >"$folder/out.txt" 2>&1 ||
    { cat "$folder/out.txt" >&2; exit 1; }
  elapsed "$start"
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)" >&2
for ((round = 0; round < rounds; round++)); do
  for ((k = 0; k < ${#tasks_list[@]}; k++)); do
    tasks=${tasks_list[$(((round + k) % ${#tasks_list[@]}))]}
    seconds=$(runOnce "$tasks")
    times[$tasks]+="$seconds "
    echo "round $((round + 1)): $tasks task(s) $seconds s" >&2
  done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)" >&2

median() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
base=${tasks_list[0]}
echo "| tasks | frames a task | wall (median of $rounds) | speed-up over $base task(s) (median of the rounds; lowest-highest) |"
echo "| ---: | ---: | ---: | ---: |"
read -r -a one <<<"${times[$base]}"
for tasks in "${tasks_list[@]}"; do
  read -r -a these <<<"${times[$tasks]}"
  ratios=""
  for ((i = 0; i < rounds; i++)); do ratios+="$(awk -v a="${one[$i]}" -v b="${these[$i]}" 'BEGIN { printf "%.2f", a / b }') "; done
  low=$(tr ' ' '\n' <<<"$ratios" | grep . | sort -g | head -1)
  high=$(tr ' ' '\n' <<<"$ratios" | grep . | sort -g | tail -1)
  printf '| %d | %d | %.1f s | %.2f (%s-%s) |\n' "$tasks" $((48 / tasks)) "$(median <<<"${times[$tasks]}")" \
    "$(median <<<"$ratios")" "$low" "$high"
done
