#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every test of one build folder and prints the report of
# tools/test-report.awk, its last line "counts PASSED FAILED SKIPPED". CTest's
# own lines go to FOLDER/test.log, its JUnit results to
# FOLDER/test-results.xml; a failed test's output is kept whole (CTest cuts it
# to 300 kB by default).
#
#   tools/test-report.sh FOLDER [JOBS]
set -uo pipefail
tools=$(cd "$(dirname "$0")" && pwd)
dir=$(cd "$1" && pwd) jobs=${2:-$(nproc)}
junit=$dir/test-results.xml
rm -f "$junit"
(cd "$dir" && ctest --show-only=json-v1) >"$dir/tests.json" 2>"$dir/tests.json.log"
(cd "$dir" && ctest -j "$jobs" --output-junit "$junit" --test-output-size-failed 1000000000 \
  --test-output-size-passed 100000) >"$dir/test.log" 2>&1
if [ -s "$junit" ]; then
  awk -f "$tools/test-report.awk" "$dir/tests.json" "$dir/test.log" "$junit"
else
  echo "counts 0 0 0"
fi
