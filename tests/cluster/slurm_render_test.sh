#!/usr/bin/env bash
# vellomar-cli --frames --slurm on the test cluster of two nodes: six frames of examples/flyby.dxf
# rendered as a job array on both nodes come out pixel for pixel as the local --frames renders
# them, with POV-Ray's threads from the allocation and no temporary file left; the job script
# submits again by hand; a frame that cannot be rendered is named with its log while the other
# frames of its task are still rendered, and submitting again renders that frame alone; a
# partial scancel ends the following at once, the cancelled frames grouped on one line; a
# resubmission while the first job is queued sends only the frames no job renders; a task killed
# while it renders leaves nothing behind; a scene of any name renders; --video makes the video in
# a job that waits for the frames.
#
# usage: slurm_render_test.sh VELLOMAR_CLI
set -euo pipefail
cli=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/cluster_test_start.sh" slurm-render-test
contains() { [[ $1 == *"$2"* ]]; }
samePixels() { python3 "$here/png_pixels.py" "$1" "$2"; }
# Hidden files in the folder: temporary ones.
hidden() { find "$1" -maxdepth 1 -name '.*' -printf '%f ' | sort; }
jobOf() { sed -n 's/^Submitted job \([0-9]*\):.*/\1/p' "$1"; }
# Waits up to 30 s for the command to succeed.
waitFor() {
  local _
  for _ in $(seq 300); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}
submitted() { grep -q '^Submitted job' "$1"; }
# True once squeue shows nothing of the job or task given.
gone() { [ -z "$(squeue -h -j "$1" -o %i 2>/dev/null)" ]; }

frames=(01 02 03 04 05 06)
# Both ways with the same settings: 160 x 120, antialiased.
render=(--name flyby --frames 1-6 --size 160x120)
mkdir "$work/local" "$work/shared" "$work/broken" "$work/node-tmp"

"$cli" "$source_dir/examples/flyby.dxf" -o "$work/local/flyby.pov" "${render[@]}" >/dev/null

# Three tasks of two frames each and 2 CPUs, on the nodes' own disk ($TMPDIR, which sbatch hands on).
status=0
TMPDIR=$work/node-tmp "$cli" "$source_dir/examples/flyby.dxf" -o "$work/shared/flyby.pov" "${render[@]}" --slurm \
  --frames-per-task 2 --cpus-per-task 2 --wait >"$work/out.txt" 2>"$work/err.txt" || status=$?
out=$(<"$work/out.txt")
expect "the cluster's render ends with status 0 (it was $status: $(<"$work/err.txt"))" [ "$status" -eq 0 ]
job=$(jobOf "$work/out.txt")
expect "it prints the job id ($out)" contains "$out" "Submitted job $job: frames 1-6 in 3 task(s)"
expect "it names every frame rendered" contains "$out" "Rendered 6 frames: $work/shared/flyby01.png ... $work/shared/flyby06.png"
for frame in "${frames[@]}"; do
  expect "frame $frame is the local render's, pixel for pixel" \
    samePixels "$work/local/flyby$frame.png" "$work/shared/flyby$frame.png"
done
expect "the job script is beside the scene, frames dealt out in turn" grep -q "^3) frames='3 6' ;;$" "$work/shared/flyby.sbatch"
expect "it holds the job's settings as #SBATCH lines" grep -q '^#SBATCH --cpus-per-task=2$' "$work/shared/flyby.sbatch"
logs=$(cat "$work/shared/flyby-logs/${job}"_*.log)
for task in 1 2 3; do
  expect "task $task wrote its log" grep -q 'POV-Ray finished' "$work/shared/flyby-logs/${job}_$task.log"
done
expect "the frames were rendered on both nodes" \
  [ "$(grep -o 'vellomar: frame [0-9] on node[12]' <<<"$logs" | awk '{ print $5 }' | sort -u | tr '\n' ' ')" = "node1 node2 " ]
expect "POV-Ray ran with the task's 2 CPUs as threads" grep -q 'using 2 thread(s)' <<<"$logs"
expect "the logs hold no progress lines of POV-Ray" [ -z "$(grep -a 'Rendered [0-9]* of [0-9]* pixels' <<<"$logs")" ]
expect "no temporary file is left ($(hidden "$work/shared"))" [ -z "$(hidden "$work/shared")" ]
expect "nor on the nodes' own disk" [ -z "$(ls -A "$work/node-tmp")" ]

out=$("$cli" "$source_dir/examples/flyby.dxf" -o "$work/shared/flyby.pov" "${render[@]}" --slurm --wait)
expect "with every frame there, nothing is submitted ($out)" contains "$out" "Frames 1 to 6 are all there already: nothing was submitted"

# The job script, submitted again by hand, renders its frames as before.
rm "$work/shared/flyby02.png" "$work/shared/flyby05.png"
(cd / && sbatch --wait "$work/shared/flyby.sbatch" >/dev/null)
expect "sbatch alone submits the job script again" samePixels "$work/local/flyby05.png" "$work/shared/flyby05.png"

# A frame whose camera point the path file lacks. The conversion writes the path file anew, so the
# job waits in a partition that is down until the file is broken.
scontrol update PartitionName=test State=DOWN
status=0
"$cli" "$source_dir/examples/flyby.dxf" -o "$work/broken/flyby.pov" "${render[@]}" --slurm \
  --frames-per-task 2 --wait >"$work/out.txt" 2>"$work/err.txt" &
follower=$!
waitFor submitted "$work/out.txt"
job=$(jobOf "$work/out.txt")
sed -i 's/,3,<[^>]*>//' "$work/broken/flybyc.path"
expect "the job waits while the partition is down" [ "$(squeue -h -j "$job" -o %T | sort -u)" = PENDING ]
scontrol update PartitionName=test State=UP
wait "$follower" || status=$?
err=$(<"$work/err.txt")
expect "a frame not written ends the following with status 1 (it was $status)" [ "$status" -eq 1 ]
expect "the failing frame is named with its task's log ($err)" \
  contains "$err" "frame 3 was not written (task 3 FAILED): see $work/broken/flyby-logs/${job}_3.log"
expect "only that frame is named" [ "$(grep -c 'was not written (' <<<"$err")" -eq 1 ]
expect "the log holds POV-Ray's parse error" grep -q 'Parse Error' "$work/broken/flyby-logs/${job}_3.log"
expect "the frame after it in the same task is rendered" \
  samePixels "$work/local/flyby06.png" "$work/broken/flyby06.png"
expect "the failed frame has no picture" [ ! -e "$work/broken/flyby03.png" ]

# The path file written anew by the conversion, the same command renders the missing frame alone.
out=$("$cli" "$source_dir/examples/flyby.dxf" -o "$work/broken/flyby.pov" "${render[@]}" --slurm --frames-per-task 2 \
  --wait 2>&1) || true
expect "submitting again renders only the missing frame ($out)" contains "$out" "frame 3 in 1 task(s)"
expect "and leaves out the others" contains "$out" "Frames 1-2, 4-6 already there, left out"
expect "the missing frame is the local render's" samePixels "$work/local/flyby03.png" "$work/broken/flyby03.png"

# A partial scancel of a job that waits: the cancelled tasks leave the queue, and the following
# ends as soon as the others have rendered their frames.
mkdir "$work/partial"
scontrol update PartitionName=test State=DOWN
"$cli" "$source_dir/examples/flyby.dxf" -o "$work/partial/flyby.pov" "${render[@]}" --slurm \
  --frames-per-task 1 --wait >"$work/out.txt" 2>"$work/err.txt" &
follower=$!
waitFor submitted "$work/out.txt"
job=$(jobOf "$work/out.txt")
scancel "${job}_[4-6]"
started=$SECONDS
scontrol update PartitionName=test State=UP
status=0
wait "$follower" || status=$?
err=$(<"$work/err.txt")
expect "the following ends with status 1 ($status)" [ "$status" -eq 1 ]
expect "within a short while ($((SECONDS - started)) s)" [ $((SECONDS - started)) -lt 60 ]
expect "the cancelled frames are named on one line ($err)" \
  contains "$err" "frames 4-6 were not written (tasks 4-6 left the queue before they started: cancelled or failed)"
expect "without asking whether the nodes reach the folder" [ -z "$(grep "reach the scene's folder" <<<"$err")" ]
expect "the other frames are written" [ -f "$work/partial/flyby01.png" ] && [ -f "$work/partial/flyby03.png" ]

# Submitting again while the first job waits: only the frames no job renders are sent.
mkdir "$work/again"
scontrol update PartitionName=test State=DOWN
"$cli" "$source_dir/examples/flyby.dxf" -o "$work/again/flyby.pov" "${render[@]}" --slurm \
  --frames-per-task 2 >"$work/out.txt" 2>&1
first=$(jobOf "$work/out.txt")
out=$("$cli" "$source_dir/examples/flyby.dxf" -o "$work/again/flyby.pov" "${render[@]}" --slurm 2>&1)
expect "a second submission sends nothing while the first job waits ($out)" \
  contains "$out" "Job $first, queued or running, renders frames 1-6 already: nothing was submitted"
scancel "${first}_3"
waitFor gone "${first}_3"
"$cli" "$source_dir/examples/flyby.dxf" -o "$work/again/flyby.pov" "${render[@]}" --slurm --wait \
  >"$work/out.txt" 2>"$work/err.txt" &
follower=$!
waitFor submitted "$work/out.txt"
out=$(<"$work/out.txt")
expect "a third sends the frames of the cancelled task alone ($out)" contains "$out" "frames 3, 6 in 2 task(s)"
expect "and names the job that renders the others" \
  contains "$out" "Job $first, queued or running, renders frames 1-2, 4-5 already, left out"
scontrol update PartitionName=test State=UP
status=0
wait "$follower" || status=$?
expect "following both jobs ends with every frame ($status: $(<"$work/err.txt"))" [ "$status" -eq 0 ]
expect "each frame rendered once" \
  [ "$(cat "$work/again/flyby-logs/"*.log | grep -c '^vellomar: frame [0-9] written as')" -eq 6 ]
for frame in "${frames[@]}"; do
  expect "frame $frame is the local render's" samePixels "$work/local/flyby$frame.png" "$work/again/flyby$frame.png"
done

# A task cancelled while POV-Ray renders: Slurm's signal takes its temporary files away. Where the
# task cannot write in $TMPDIR, POV-Ray writes them into the shared folder.
mkdir "$work/killed"
TMPDIR=/proc "$cli" "$source_dir/examples/flyby.dxf" -o "$work/killed/flyby.pov" --name flyby --frames 1-2 \
  --size 3200x2400 --slurm >"$work/out.txt" 2>&1
job=$(jobOf "$work/out.txt")
temporaries() { [ -n "$(find "$work/killed" -maxdepth 1 -name '.vellomar-task-*')" ]; }
expect "the task writes its temporary files" waitFor temporaries
scancel "$job"
waitFor gone "$job"
expect "the cancelled task left no temporary file ($(hidden "$work/killed"))" [ -z "$(hidden "$work/killed")" ]
expect "and no frame" [ -z "$(find "$work/killed" -maxdepth 1 -name 'flyby0*.png')" ]

# A folder and a scene whose names hold blanks, quotes, a "#", a "%" and a "$" (a folder of
# other than ASCII would keep the block files from the texture library: POV-Ray opens no such name).
odd="$work/it's a \"shot\" #1 100% \$HOME"
mkdir "$odd"
status=0
"$cli" "$source_dir/examples/flyby.dxf" -o "$odd/my fly.pov" --name flyby --frames 1-2 --size 160x120 --slurm --wait \
  >"$work/out.txt" 2>"$work/err.txt" || status=$?
expect "frames of a scene of any name render on the cluster ($status: $(<"$work/err.txt"))" [ "$status" -eq 0 ]
for frame in 01 02; do
  expect "its frame $frame is the local render's" samePixels "$work/local/flyby$frame.png" "$odd/my fly$frame.png"
done
expect "its logs are in its own folder" [ "$(find "$odd/my fly-logs" -name '*.log' | wc -l)" -eq 2 ]

# The video, made by a job that waits for the frames' job; the ids alone on standard output.
mkdir "$work/video"
status=0
"$cli" "$source_dir/examples/flyby.dxf" -o "$work/video/flyby.pov" --name flyby --frames 1-3 --size 160x120 --slurm \
  --video "$work/video/fly by.mp4" --parsable --wait >"$work/out.txt" 2>"$work/err.txt" || status=$?
expect "the video's job ends with status 0 ($status: $(<"$work/err.txt"))" [ "$status" -eq 0 ]
expect "standard output holds the two job ids ($(<"$work/out.txt"))" \
  [ "$(grep -cxE '[0-9]+' "$work/out.txt")" -eq 2 ] && [ "$(wc -l <"$work/out.txt")" -eq 2 ]
expect "it names the video it made" grep -q "^Video: $work/video/fly by.mp4$" "$work/err.txt"
shape=$(ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=width,height,nb_read_frames \
  -of csv=p=0 "$work/video/fly by.mp4")
expect "the video holds the three frames at their size ($shape)" [ "$shape" = "160,120,3" ]

out=$("$cli" "$source_dir/examples/flyby.dxf" -o "$work/local/other.pov" "${render[@]}" --slurm \
  --partition no-such-partition 2>&1) && status=0 || status=$?
expect "a refused job ends with status 1 ($status)" [ "$status" -eq 1 ]
expect "and says why in sbatch's words ($out)" contains "$out" "Slurm refused the job: sbatch: error: invalid partition specified: no-such-partition"

finish
