#!/usr/bin/env bash
# A Slurm cluster on this one machine for tests, from Debian's slurm-wlm and munge, without
# systemd: munged, slurmctld and one slurmd per node run from one state folder (key, generated
# slurm.conf, spool, logs).
#
#   slurm-test-cluster.sh start [--nodes N] [--cpus C] [STATE_DIR]
#                                             starts it; prints the state folder, alone, on stdout
#   slurm-test-cluster.sh stop STATE_DIR      cancels its jobs, stops the processes it started
#
# Clients reach it with SLURM_CONF=STATE_DIR/slurm.conf; without that variable they look in
# /etc/slurm and never touch this cluster. Its nodes node1 ... nodeN (default 1) are all this
# machine (slurmd -N nodeK, each with a port, spool folder, pid and log file of its own), each with
# C CPUs (default: its share of this machine's, at least 1), in the partition "test". The ports,
# slurmctld's and one per node, are picked at start among the free ones below the ephemeral
# range, so that several clusters run side by side; they are in slurm.conf.
# Processes are tracked by parent id (proctrack/linuxproc) and not bound (task/none): that needs
# neither cgroups nor their delegation. There is no accounting, so no sacct.
# Must run as root: slurmd starts each job as the user who submitted it.
# start returns once sinfo shows the node idle; it fails, showing the log of the daemon that did
# not come up, and stops what it started (each daemon gets SLURM_TEST_CLUSTER_TIMEOUT seconds,
# default 60). stop may be called again; it then does nothing. The folder stays, logs included.
set -euo pipefail

readonly partition=test
readonly wait_seconds=${SLURM_TEST_CLUSTER_TIMEOUT:-60}

fail() { echo "slurm-test-cluster: $*" >&2; exit 1; }
note() { echo "slurm-test-cluster: $*" >&2; }

# Seconds since the EPOCHREALTIME given, to a tenth.
secondsSince() {
  local now=$EPOCHREALTIME
  local tenths=$(((${now/./} - ${1/./}) / 100000))
  echo "$((tenths / 10)).$((tenths % 10))"
}

usage() {
  echo "usage: $0 start [--nodes N] [--cpus C] [STATE_DIR] | stop STATE_DIR" >&2
  exit 2
}

# Ports with any socket on them, IPv4 or IPv6, in decimal.
usedPorts() {
  local file _ local_address _rest
  for file in /proc/net/tcp /proc/net/tcp6; do
    [ -r "$file" ] || continue
    while read -r _ local_address _rest; do
      [[ $local_address == *:* ]] && echo $((16#${local_address##*:}))
    done < <(tail -n +2 "$file")
  done
}

# COUNT distinct free ports, drawn at random from 20000 up to the start of the ephemeral range.
pickPorts() {
  local count=$1
  local low=20000 high=32768 used
  if [ -r /proc/sys/net/ipv4/ip_local_port_range ]; then
    read -r high _ </proc/sys/net/ipv4/ip_local_port_range
  fi
  [ "$high" -gt $((low + 100)) ] || high=32768
  used=" $(usedPorts | tr '\n' ' ') "
  local picked=() port tries=0
  while [ ${#picked[@]} -lt "$count" ]; do
    tries=$((tries + 1))
    [ $tries -le 1000 ] || fail "found no free port between $low and $high"
    port=$((low + (RANDOM * 32768 + RANDOM) % (high - low)))
    [[ $used == *" $port "* ]] && continue
    [[ " ${picked[*]:-} " == *" $port "* ]] && continue
    picked+=("$port")
  done
  echo "${picked[@]}"
}

# Reads the fields of /proc/PID/stat that follow the command name (which may hold spaces) into
# stat_fields: [0] state, [1] parent, [2] process group, [3] session, [19] start time.
readStat() {
  local line
  read -r line 2>/dev/null <"/proc/$1/stat" || return 1
  read -r -a stat_fields <<<"${line##*) }"
}

# True while the process runs; a zombie not yet reaped by its parent counts as gone.
isRunning() { readStat "$1" && [[ ${stat_fields[0]} != [ZX] ]]; }

# True while the process id still names the process started at START (ids get reused).
isOurs() { isRunning "$1" && [ "${stat_fields[19]}" = "$2" ]; }

showLog() {
  local name=$1 file=$2
  echo "--- last lines of $file ($name) ---" >&2
  if [ -s "$file" ]; then tail -n 25 "$file" >&2; else echo "(empty)" >&2; fi
}

# Waits until CHECK succeeds, failing when the daemon NAME (PID, LOG) exits or the time runs out.
awaitDaemon() {
  local name=$1 pid=$2 log=$3 check=$4
  local deadline=$((SECONDS + wait_seconds))
  until $check; do
    if ! isRunning "$pid"; then
      showLog "$name" "$log"
      fail "$name exited while starting (see $log)"
    fi
    if [ $SECONDS -ge $deadline ]; then
      showLog "$name" "$log"
      fail "$name did not come up within $wait_seconds s (see $log)"
    fi
    sleep 0.2
  done
}

# Starts a daemon in the foreground of a background job, its output in LOG, and records its id.
launch() {
  local name=$1 log=$2
  shift 2
  "$@" </dev/null >>"$log" 2>&1 &
  launched_pid=$!
  readStat "$launched_pid"
  echo "$name $launched_pid ${stat_fields[19]}" >>"$state/pids"
}

mungeAnswers() { munge -n -S "$state/munge/munged.sock" 2>/dev/null | unmunge -S "$state/munge/munged.sock" >/dev/null 2>&1; }
controllerAnswers() { scontrol ping 2>/dev/null | grep -q 'is UP'; }
nodeIdle() { [ "$(sinfo -h -N -n "$node" -o %T 2>/dev/null)" = idle ]; }

# slurm.conf for slurmctld on CTLD_PORT and a node on each of the NODE_PORTS that follow.
writeSlurmConf() {
  local ctld_port=$1
  shift
  cat >"$state/slurm.conf" <<EOF
# A test cluster on one machine, written by slurm-test-cluster.sh; every path is in this folder.
ClusterName=vellomar-test
SlurmctldHost=$host(127.0.0.1)
SlurmctldPort=$ctld_port
SlurmdPort=$1
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$state/munge/munged.sock
StateSaveLocation=$state/ctld
# %n: the node's name, so that the slurmds of this machine keep apart.
SlurmdSpoolDir=$state/spool/%n
SlurmctldPidFile=$state/slurmctld.pid
SlurmdPidFile=$state/slurmd-%n.pid
SlurmctldLogFile=$state/slurmctld.log
SlurmdLogFile=$state/slurmd-%n.log
SlurmctldDebug=info
SlurmdDebug=info
# Without cgroups: track a job's processes by parent id, bind nothing.
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
JobCompType=jobcomp/none
MpiDefault=none
SwitchType=switch/none
SchedulerType=sched/backfill
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
# The node counts as configured, whatever slurmd finds, so it is never drained for a mismatch.
SlurmdParameters=config_overrides
ReturnToService=2
# A cancelled job's processes get SIGKILL this many seconds after SIGTERM.
KillWait=5
MailProg=/bin/true
EOF
  local k=0 port
  for port in "$@"; do
    k=$((k + 1))
    echo "NodeName=node$k NodeHostname=$host NodeAddr=127.0.0.1 Port=$port CPUs=$cpus State=UNKNOWN"
  done >>"$state/slurm.conf"
  echo "PartitionName=$partition Nodes=node[1-$k] Default=YES MaxTime=INFINITE State=UP" >>"$state/slurm.conf"
}

# slurm.conf takes no quoting.
checkStatePath() {
  [[ ! $1 =~ [[:space:]\"\'#] ]] || fail "the state folder's path holds a space, quote or #: $1"
}

isCount() { [[ $1 =~ ^[1-9][0-9]{0,2}$ ]]; }

start() {
  local nodes=1
  cpus=
  while [ $# -gt 0 ]; do
    case $1 in
      --nodes) { [ $# -ge 2 ] && isCount "$2"; } || fail "--nodes needs a number of nodes, 1 to 999"; nodes=$2; shift 2 ;;
      --cpus) { [ $# -ge 2 ] && isCount "$2"; } || fail "--cpus needs a number of CPUs, 1 to 999"; cpus=$2; shift 2 ;;
      -*) usage ;;
      *) break ;;
    esac
  done
  [ $# -le 1 ] || usage
  [ "$(id -u)" -eq 0 ] || fail "must run as root (slurmd starts jobs as their users)"
  local program
  for program in munged mungekey munge unmunge slurmctld slurmd sinfo scontrol; do
    command -v "$program" >/dev/null || fail "$program not found (install slurm-wlm and munge)"
  done

  if [ $# -ge 1 ]; then
    state=$1
    checkStatePath "$state"
    mkdir -p -- "$state"
    state=$(cd -- "$state" && pwd -P)
    if [ -f "$state/pids" ]; then
      local name pid start_time
      while read -r name pid start_time; do
        if isOurs "$pid" "$start_time"; then
          fail "a cluster already runs from $state ($name, process $pid)"
        fi
      done <"$state/pids"
    fi
    # What an earlier cluster left here: a stale socket would stop munged, old spool files would
    # be taken for jobs still running.
    (cd "$state" && rm -rf pids slurm.conf munge ctld spool slurmctld.* slurmd.* slurmd-*)
  else
    state=$(mktemp -d "${TMPDIR:-/tmp}/slurm-test-cluster.XXXXXX")
    state=$(cd -- "$state" && pwd -P)
  fi
  checkStatePath "$state"
  # munged wants its socket's folders searchable by all and writable by no one else.
  local above=$state
  while above=$(dirname "$above") && [ "$above" != / ]; do
    [ "$(find "$above" -maxdepth 0 -perm -o+x)" ] ||
      fail "munged needs the folders above its socket searchable by all; $above is not (chmod a+x)"
  done
  chmod 755 "$state"
  mkdir -p "$state/munge" "$state/ctld" "$state/spool"
  chmod 755 "$state/munge"

  local started=$EPOCHREALTIME
  host=$(uname -n)
  host=${host%%.*}
  [ -n "$cpus" ] || cpus=$(($(nproc) / nodes > 0 ? $(nproc) / nodes : 1))
  local ports
  ports=$(pickPorts $((nodes + 1)))
  export SLURM_CONF=$state/slurm.conf
  # Whatever fails from here on, nothing of this cluster is left running.
  trap 'stop "$state" >/dev/null 2>&1 || true' EXIT
  trap 'exit 1' INT TERM HUP

  mungekey --create --keyfile="$state/munge/munge.key" 2>>"$state/munge/munged.log" ||
    { showLog mungekey "$state/munge/munged.log"; fail "could not create the munge key"; }
  launch munged "$state/munge/munged.log" munged --foreground \
    --socket="$state/munge/munged.sock" --key-file="$state/munge/munge.key" \
    --log-file="$state/munge/munged.log" --pid-file="$state/munge/munged.pid" \
    --seed-file="$state/munge/munged.seed"
  awaitDaemon munged "$launched_pid" "$state/munge/munged.log" mungeAnswers

  # shellcheck disable=SC2086 # two numbers
  writeSlurmConf $ports
  # -c: no state recovered from an earlier run in the same folder.
  launch slurmctld "$state/slurmctld.out" slurmctld -D -c -f "$state/slurm.conf"
  awaitDaemon slurmctld "$launched_pid" "$state/slurmctld.out" controllerAnswers

  local k slurmd_pids=()
  for ((k = 1; k <= nodes; k++)); do
    mkdir -p "$state/spool/node$k"
    launch "slurmd-node$k" "$state/slurmd-node$k.out" slurmd -D -f "$state/slurm.conf" -N "node$k"
    slurmd_pids+=("$launched_pid")
  done
  for ((k = 1; k <= nodes; k++)); do
    node=node$k
    awaitDaemon "slurmd -N $node" "${slurmd_pids[$((k - 1))]}" "$state/slurmd-$node.out" nodeIdle
  done

  trap - EXIT INT TERM HUP
  note "up in $(secondsSince "$started") s: node1 to node$nodes, $cpus CPUs each, on $host in partition" \
    "$partition, ports $ports (slurmctld's, then each node's); export SLURM_CONF=$state/slurm.conf"
  echo "$state"
}

# Cancels every job of the cluster and waits until none is left (slurmd must still run for that).
cancelJobs() {
  local jobs
  jobs=$(squeue -h -o %F 2>/dev/null | sort -u) || return 0
  [ -n "$jobs" ] || return 0
  # shellcheck disable=SC2086 # job ids
  scancel $jobs 2>/dev/null || true
  local deadline=$((SECONDS + 30))
  while [ -n "$(squeue -h 2>/dev/null)" ] && [ $SECONDS -lt $deadline ]; do sleep 0.2; done
}

anyRunning() {
  local pid
  for pid in "$@"; do isRunning "$pid" && return 0; done
  return 1
}

# Sends SIGTERM to the processes, then SIGKILL to those still running after GRACE seconds.
terminate() {
  local grace=$1
  shift
  kill -TERM "$@" 2>/dev/null || true
  local deadline=$((SECONDS + grace))
  while anyRunning "$@" && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
  anyRunning "$@" || return 0
  kill -KILL "$@" 2>/dev/null || true
  while anyRunning "$@"; do sleep 0.1; done
}

# Processes of the cluster still there: those whose command line or open files name the state
# folder (the daemons; their job steps, which keep slurmd's log open; job scripts in the spool),
# and the processes in the session of such a job step: the job's own programs.
leftoverProcesses() {
  local state_dir=$1 found pid name step_sessions=" "
  found=$({
    grep -lsF -- "$state_dir/" /proc/[0-9]*/cmdline
    find /proc/[0-9]*/fd -lname "$state_dir/*" 2>/dev/null
  } | cut -d/ -f3 | sort -un)
  for pid in $found; do
    isRunning "$pid" || continue
    # Only the cluster's own programs: a caller's command line may name the folder too.
    read -r name 2>/dev/null <"/proc/$pid/comm" || continue
    [[ $name == munged || $name == slurm* ]] || continue
    echo "$pid"
    if [ "$name" = slurmstepd ]; then step_sessions+="${stat_fields[3]} "; fi
  done
  # Never the session this script runs in.
  readStat $$
  step_sessions=${step_sessions// ${stat_fields[3]} / }
  [ "$step_sessions" != " " ] || return 0
  for pid in /proc/[0-9]*; do
    pid=${pid#/proc/}
    if isRunning "$pid" && [[ $step_sessions == *" ${stat_fields[3]} "* ]]; then echo "$pid"; fi
  done
}

stop() {
  [ $# -eq 1 ] || usage
  local state_dir
  state_dir=$(cd -- "$1" 2>/dev/null && pwd -P) || { note "no state folder $1: nothing to stop"; return 0; }
  [ -f "$state_dir/pids" ] || { note "nothing runs from $state_dir"; return 0; }
  local started=$EPOCHREALTIME
  export SLURM_CONF=$state_dir/slurm.conf

  local names=() pids=() start_times=() name pid start_time i
  while read -r name pid start_time; do
    names+=("$name")
    pids+=("$pid")
    start_times+=("$start_time")
  done <"$state_dir/pids"
  for i in "${!names[@]}"; do
    if [ "${names[$i]}" = slurmctld ] && isOurs "${pids[$i]}" "${start_times[$i]}"; then cancelJobs; fi
  done
  # The reverse of the starting order: the slurmds, slurmctld, munged.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    if isOurs "${pids[$i]}" "${start_times[$i]}"; then terminate 10 "${pids[$i]}"; fi
  done
  # A job step outlives slurmd by design; one still there (its job not cancelled in time) goes too.
  local leftovers
  leftovers=$(leftoverProcesses "$state_dir" | sort -un)
  if [ -n "$leftovers" ]; then
    for pid in $leftovers; do
      note "stopping leftover process $pid: $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
    done
    # shellcheck disable=SC2086 # process ids
    terminate 3 $leftovers
  fi
  rm -f "$state_dir/pids"
  note "stopped in $(secondsSince "$started") s"
}

[ $# -ge 1 ] || usage
command=$1
shift
case $command in
  start) start "$@" ;;
  stop) stop "$@" ;;
  *) usage ;;
esac
