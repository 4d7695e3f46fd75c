#!/usr/bin/env bash
# make bench: every benchmark figure, one a line with its target and its ratio, then how many of
# the targets were met.
#   bench/run.sh BUILD_DIR      (needs the ravelon-bench-programs target built there)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${1:?usage: bench/run.sh BUILD_DIR}"

out="$(mktemp)"
trap 'rm -f "$out"' EXIT
echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) at the start"
bash "$here/e2e.sh" "$build" | tee -a "$out"
bash "$here/micro.sh" "$build" | tee -a "$out"
echo "machine: load average $(cut -d' ' -f1-3 /proc/loadavg) at the end"
met=$(grep -c ': met$' "$out" || true)
missed=$(grep -c ': MISSED$' "$out" || true)
echo "SUMMARY: $met of $((met + missed)) targets met"
