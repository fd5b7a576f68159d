# Sourced by the cluster tests: skips (77) unless root, makes the work folder and starts the test
# cluster in it, two nodes of 4 CPUs (stopped and the folder removed on exit), and gives them
# `expect` and `finish`.
#   source cluster_test_start.sh NAME     sets source_dir, cluster, work, state; exports SLURM_CONF
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: the test cluster runs as root"
  exit 77
fi
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cluster=$source_dir/scripts/slurm-test-cluster.sh
work=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")
chmod 755 "$work" # munged wants the folders above its socket searchable by all
state=$work/cluster
trap '"$cluster" stop "$state" 2>/dev/null || true; rm -rf "$work"' EXIT

failures=0
expect() {
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failures=$((failures + 1)); fi
}
finish() {
  echo "$failures failed"
  [ "$failures" -eq 0 ]
}

"$cluster" start --nodes 2 --cpus 4 "$state" >/dev/null
export SLURM_CONF=$state/slurm.conf
