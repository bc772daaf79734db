#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Each fuzz test's time limit lies beyond the time it fuzzes for, in the
# fuzz build that `make fuzz` configures (its FUZZ_LONG_SECONDS) and in the
# short one of `make test`; a limit equal to the fuzzing time ends every
# target as timed out. Only configures the build (with clang, in a scratch
# folder) and reads CTest's list of tests.
#
#   fuzz_time_limit_test.sh SOURCE_DIR
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

long=$(sed -n 's/^FUZZ_LONG_SECONDS ?= *\([0-9]*\)$/\1/p' "$source/Makefile")
short=$(sed -n 's/^FUZZ_SECONDS ?= *\([0-9]*\)$/\1/p' "$source/Makefile")
[ -n "$long" ] && [ -n "$short" ] || fail "no fuzzing times in the Makefile"
for seconds in "$short" "$long"; do
  build=$work/build-$seconds
  cmake -S "$source" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DFUZZ=ON -DFUZZ_SECONDS="$seconds" \
    >"$work/cmake.log" 2>&1 || fail "configure: $(cat "$work/cmake.log")"
  # Each test: its command's last word (the seconds) and its TIMEOUT.
  limits=$(cd "$build" && ctest --show-only=json-v1 | awk '
    /^ *"command" *: *$/ { incmd = 1; next }
    incmd && /^ *\]/ { incmd = 0; next }
    incmd { last = $0; gsub(/[",[:space:]]/, "", last); next }
    /^ *"name" *: *"fuzz_/ { name = $0; sub(/^ *"name" *: *"/, "", name); sub(/".*/, "", name) }
    /"name" *: *"TIMEOUT"/ { timeout = 1; next }
    timeout && /"value"/ { t = $0; gsub(/[^0-9.]/, "", t); print name, last, t; timeout = 0 }')
  [ "$(wc -l <<<"$limits")" -eq 3 ] || fail "not three fuzz tests with a time limit: $limits"
  while read -r name fuzzed limit; do
    [ "$fuzzed" = "$seconds" ] || fail "$name fuzzes for $fuzzed s, not $seconds"
    awk -v l="$limit" -v s="$fuzzed" 'BEGIN { exit !(l > s) }' ||
      fail "$name: time limit $limit s, fuzzing time $fuzzed s"
  done <<<"$limits"
  echo "FUZZ_SECONDS=$seconds: $(tr '\n' ';' <<<"$limits")"
done
