#!/usr/bin/env bash
# vellomar-cli --frames --slurm on the one-machine test cluster: six frames of examples/flyby.dxf
# rendered as a job array come out pixel for pixel as the local --frames renders them; a frame
# that cannot be rendered (its camera point missing from the path file) is named with its log
# while the other frames of its task are still rendered; submitting again renders that frame alone.
#
# usage: slurm_render_test.sh VELLOMAR_CLI
set -euo pipefail
cli=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/cluster_test_start.sh" slurm-render-test
contains() { [[ $1 == *"$2"* ]]; }
samePixels() { python3 "$here/png_pixels.py" "$1" "$2"; }

frames=(01 02 03 04 05 06)
# Both ways with the same settings: 160 x 120, antialiased.
render=(--name flyby --frames 1-6 --size 160x120)
mkdir "$work/local" "$work/shared" "$work/broken"

"$cli" "$source_dir/examples/flyby.dxf" -o "$work/local/flyby.pov" "${render[@]}" >/dev/null

# Three tasks of two frames each.
status=0
"$cli" "$source_dir/examples/flyby.dxf" -o "$work/shared/flyby.pov" "${render[@]}" --slurm --frames-per-task 2 \
  --wait >"$work/out.txt" 2>"$work/err.txt" || status=$?
out=$(<"$work/out.txt")
expect "the cluster's render ends with status 0 (it was $status: $(<"$work/err.txt"))" [ "$status" -eq 0 ]
job=$(sed -n 's/^Submitted job \([0-9]*\): frames 1-6 in 3 task(s)$/\1/p' <<<"$out")
expect "it prints the job id ($out)" [ -n "$job" ]
expect "it names every frame rendered" contains "$out" "Rendered 6 frames: $work/shared/flyby01.png ... $work/shared/flyby06.png"
for frame in "${frames[@]}"; do
  expect "frame $frame is the local render's, pixel for pixel" \
    samePixels "$work/local/flyby$frame.png" "$work/shared/flyby$frame.png"
done
expect "the job script is beside the scene" grep -q "^3) frames='5 6' ;;$" "$work/shared/flyby.sbatch"
for task in 1 2 3; do
  expect "task $task wrote its log" grep -q 'POV-Ray finished' "$work/shared/flyby-logs/${job}_$task.log"
done
expect "no temporary picture is left" [ -z "$(find "$work/shared" -name '.flyby-*')" ]

out=$("$cli" "$source_dir/examples/flyby.dxf" -o "$work/shared/flyby.pov" "${render[@]}" --slurm --wait)
expect "with every frame there, nothing is submitted ($out)" contains "$out" "Frames 1 to 6 are all there already: nothing was submitted"

# A frame whose camera point the path file lacks. The conversion writes the path file anew, so the
# job waits in a partition that is down until the file is broken.
scontrol update PartitionName=test State=DOWN
status=0
"$cli" "$source_dir/examples/flyby.dxf" -o "$work/broken/flyby.pov" "${render[@]}" --slurm \
  --frames-per-task 2 --wait >"$work/out.txt" 2>"$work/err.txt" &
follower=$!
for _ in $(seq 300); do
  grep -q '^Submitted job' "$work/out.txt" && break
  sleep 0.1
done
job=$(sed -n 's/^Submitted job \([0-9]*\):.*/\1/p' "$work/out.txt")
sed -i 's/,3,<[^>]*>//' "$work/broken/flybyc.path"
expect "the job waits while the partition is down" [ "$(squeue -h -j "$job" -o %T | sort -u)" = PENDING ]
scontrol update PartitionName=test State=UP
wait "$follower" || status=$?
err=$(<"$work/err.txt")
expect "a frame not written ends the following with status 1 (it was $status)" [ "$status" -eq 1 ]
expect "the failing frame is named with its task's log ($err)" \
  contains "$err" "frame 3 was not written (task 2 FAILED): see $work/broken/flyby-logs/${job}_2.log"
expect "only that frame is named" [ "$(grep -c 'was not written (' <<<"$err")" -eq 1 ]
expect "the log holds POV-Ray's parse error" grep -q 'Parse Error' "$work/broken/flyby-logs/${job}_2.log"
expect "the frame after it in the same task is rendered" \
  samePixels "$work/local/flyby04.png" "$work/broken/flyby04.png"
expect "the failed frame has no picture" [ ! -e "$work/broken/flyby03.png" ]

# The path file written anew by the conversion, the same command renders the missing frame alone.
out=$("$cli" "$source_dir/examples/flyby.dxf" -o "$work/broken/flyby.pov" "${render[@]}" --slurm --frames-per-task 2 \
  --wait 2>&1) || true
expect "submitting again renders only the missing frame ($out)" contains "$out" "frame 3 in 1 task(s)"
expect "and leaves out the others" contains "$out" "Frames 1-2, 4-6 already there, left out"
expect "the missing frame is the local render's" samePixels "$work/local/flyby03.png" "$work/broken/flyby03.png"

out=$("$cli" "$source_dir/examples/flyby.dxf" -o "$work/local/other.pov" "${render[@]}" --slurm \
  --partition no-such-partition 2>&1) && status=0 || status=$?
expect "a refused job ends with status 1 ($status)" [ "$status" -eq 1 ]
expect "and says why in sbatch's words ($out)" contains "$out" "Slurm refused the job: sbatch: error: invalid partition specified: no-such-partition"

finish
