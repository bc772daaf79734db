#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one fuzz target for a bounded time over a scratch copy of its seeds, so
# the seed corpus in the tree stays as it is. Prints the crash input's path on
# failure.
set -euo pipefail
fuzzer=$1 seeds=$2 seconds=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus" "$work/artifacts" "$work/tmp"
cp -r "$seeds"/. "$work/corpus/" 2>/dev/null || true
# The target's own scratch files go into the run's folder, so even a crash,
# which skips the target's clean-up, leaves nothing behind.
if ! TMPDIR="$work/tmp" "$fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
    -artifact_prefix="$work/artifacts/" -print_final_stats=1 "$work/corpus"; then
  mkdir -p "${TMPDIR:-/tmp}/fuzz-failures"
  cp "$work"/artifacts/* "${TMPDIR:-/tmp}/fuzz-failures/" 2>/dev/null || true
  echo "fuzz failure; inputs kept in ${TMPDIR:-/tmp}/fuzz-failures" >&2
  exit 1
fi
