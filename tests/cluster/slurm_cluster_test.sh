#!/usr/bin/env bash
# The test cluster of scripts/slurm-test-cluster.sh, two nodes on this machine, runs job arrays as
# a real cluster would: tasks are spread over both nodes with the CPUs they ask for, six tasks
# render their frames of a small animation with POV-Ray's subset options, a task that fails is
# told apart from those that did not, and stop leaves no process of the cluster.
set -euo pipefail
source "$(dirname "$0")/cluster_test_start.sh" slurm-cluster-test

# Task states (array index and state, one task a line) of a job that has ended.
taskStates() { squeue -h -j "$1" -t all -o '%K %T' | sort -n | tr '\n' ' '; }

expect "both nodes are idle ($(sinfo -h -N -o '%N %T %c' | tr '\n' ' '))" \
  [ "$(sinfo -h -N -o '%N %T %c' | tr '\n' ' ')" = "node1 idle 4 node2 idle 4 " ]

# Eight tasks of 2 CPUs each on two nodes of 4: two at a time on each node.
mkdir -p "$work/spread"
job=$(sbatch --parsable --wait --array=1-8 --cpus-per-task=2 --chdir="$work/spread" \
  --output="$work/spread/%A_%a.log" --wrap='echo "$SLURMD_NODENAME $SLURM_CPUS_PER_TASK"; sleep 1')
# "node1 2x4 node2 2x4 ": each node, the CPUs its tasks had and how many tasks ran there.
placed=$(cat "$work/spread/${job}"_*.log | sort | uniq -c | awk '{ print $2, $3 "x" $1 }' | tr '\n' ' ')
expect "the tasks ran on both nodes with 2 CPUs each ($placed)" grep -qE '^node1 2x[1-7] node2 2x[1-7] $' <<<"$placed"
expect "all eight tasks ran" [ "$(cat "$work/spread/${job}"_*.log | wc -l)" -eq 8 ]

# The folder the tasks share: the scene, its animation settings, the job scripts, the logs.
scene=$work/scene
mkdir -p "$scene/log"
cat >"$scene/tiny.pov" <<'EOF'
camera { location <0, 1, -3> look_at <0, 0, 0> }
light_source { <2, 4, -3> color rgb 1 }
sphere { <0, 0, 0>, 1 pigment { color rgb <clock, 0, 1 - clock> } }
EOF
cat >"$scene/tiny.ini" <<'EOF'
Input_File_Name=tiny.pov
Output_File_Name=frame
Output_File_Type=N
Width=32
Height=24
Antialias=off
Initial_Frame=1
Final_Frame=12
Initial_Clock=0
Final_Clock=1
EOF
# Two frames a task.
cat >"$scene/render.sh" <<'EOF'
#!/bin/sh
first=$(((SLURM_ARRAY_TASK_ID - 1) * 2 + 1))
exec povray tiny.ini +SF$first +EF$((first + 1)) +WT$SLURM_CPUS_PER_TASK -D
EOF
cat >"$scene/fail-four.sh" <<'EOF'
#!/bin/sh
[ "$SLURM_ARRAY_TASK_ID" != 4 ] || { echo "task 4 gives up" >&2; exit 3; }
EOF

status=0
job=$(sbatch --parsable --wait --array=1-6 --cpus-per-task=2 --job-name=tiny --chdir="$scene" \
  --output="$scene/log/%A_%a.log" "$scene/render.sh") || status=$?
expect "the render array ends with status 0 (it was $status)" [ "$status" -eq 0 ]
expect "sbatch --parsable prints the job id alone ('$job')" grep -qxE '[0-9]+' <<<"$job"
states=$(taskStates "$job")
expect "every render task completed ($states)" \
  [ "$states" = "1 COMPLETED 2 COMPLETED 3 COMPLETED 4 COMPLETED 5 COMPLETED 6 COMPLETED " ]
for frame in 01 02 03 04 05 06 07 08 09 10 11 12; do
  expect "frame $frame is a PNG picture" \
    [ "$(head -c 4 "$scene/frame$frame.png" 2>/dev/null | tail -c 3)" = PNG ]
done
for task in 1 2 3 4 5 6; do
  expect "task $task wrote its log" grep -q 'POV-Ray finished' "$scene/log/${job}_$task.log"
done

status=0
job=$(sbatch --parsable --wait --array=1-6 --chdir="$scene" --output="$scene/log/%A_%a.log" \
  "$scene/fail-four.sh") || status=$?
expect "the array with a failing task ends with that task's status 3 (it was $status)" \
  [ "$status" -eq 3 ]
states=$(taskStates "$job")
expect "task 4 failed and the others completed ($states)" \
  [ "$states" = "1 COMPLETED 2 COMPLETED 3 COMPLETED 4 FAILED 5 COMPLETED 6 COMPLETED " ]
expect "task 4's log holds what it said" grep -q 'task 4 gives up' "$scene/log/${job}_4.log"

# A job still running when the cluster stops goes with it; its sleep is told by its odd length.
linger=300.$$
sbatch --parsable --array=1-2 --chdir="$scene" --output=/dev/null --wrap="sleep $linger" >/dev/null
for _ in $(seq 300); do
  [ "$(squeue -h -t R | wc -l)" -lt 2 ] || break
  sleep 0.2
done
expect "the lingering job runs" [ "$(squeue -h -t R | wc -l)" -eq 2 ]
daemons=$(cut -d' ' -f2 "$state/pids")
"$cluster" stop "$state" 2>/dev/null

# Running processes among the given ids (a zombie not yet reaped is gone).
running() {
  local pid
  for pid in "$@"; do
    if [[ $(awk '{ print $3 }' "/proc/$pid/stat" 2>/dev/null) == [RSDT] ]]; then echo -n "$pid "; fi
  done
}
# shellcheck disable=SC2086 # process ids
left=$(running $daemons)
expect "no daemon of the cluster runs after stop ($left)" [ -z "$left" ]
# shellcheck disable=SC2046 # process ids
left=$(running $(find /proc/[0-9]*/fd -lname "$state/*" 2>/dev/null | cut -d/ -f3 | sort -u))
expect "no process holds a file of the cluster open after stop ($left)" [ -z "$left" ]
# shellcheck disable=SC2046 # process ids
left=$(running $(grep -lsF "$linger" /proc/[0-9]*/cmdline | cut -d/ -f3))
expect "no process of the cancelled job is left ($left)" [ -z "$left" ]
expect "a second stop succeeds" "$cluster" stop "$state"

finish
