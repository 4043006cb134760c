#!/usr/bin/env bash
# Runs one libFuzzer target as several jobs at once for a bounded time, each
# job with a seed of its own (the base seed plus the job's number), all on one
# working copy of the target's seed corpus, so that they share what they find.
# The seeds are fixed: a run repeats, and CI fails on a real finding, never by
# chance. A failing job's input is kept in the artifacts folder.
#
# An input taking more than 10 seconds counts as a finding. A target whose
# seeds are small names its own flags (-max_len) in a comment line of its
# source, "// fuzz flags: ...".
#
#   tests/fuzz/run.sh TARGET SEED_CORPUS SECONDS JOBS BASE_SEED ARTIFACTS
set -euo pipefail
target=$1 seeds=$2 seconds=$3 jobs=$4 base=$5 artifacts=$6
name=$(basename "$target")
flags=$(sed -n 's|^// fuzz flags: ||p' "$(dirname "$0")/$name.cpp" 2>/dev/null || true)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$artifacts"
if [ -d "$seeds" ]; then cp -r "$seeds/." "$work/corpus/"; fi

pids=()
for job in $(seq 1 "$jobs"); do
  # shellcheck disable=SC2086  # the target's flags are words of their own
  "$target" -seed=$((base + job)) -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 $flags \
    -artifact_prefix="$artifacts/$name-job$job-" "$work/corpus" >"$work/job$job.log" 2>&1 &
  pids+=("$!")
done

failed=0
for job in $(seq 1 "$jobs"); do
  if wait "${pids[$((job - 1))]}"; then
    echo "$name job $job (seed $((base + job))): $(tail -n 1 "$work/job$job.log")"
  else
    failed=1
    echo "== $name job $job (seed $((base + job))) failed; its input is in $artifacts:"
    tail -n 60 "$work/job$job.log"
  fi
done
exit "$failed"
