#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The report of a build's tests that `make test` prints, from a small CTest
# project of its own: a GoogleTest-like program with a passing, a failing and
# a skipped case, a test that runs out of time, one whose program is missing.
# The report counts each program's cases, shows a failure's output whole
# (XML's escapes undone, nothing cut), gives each skip's reason and each
# failure's cause, and ends with the counts.
#
#   test_report_test.sh SOURCE_DIR
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

mkdir "$work/project"
cat >"$work/project/fake_tests" <<'PROGRAM'
#!/bin/sh
case $1 in
  --gtest_filter=Suite.Passes) echo "[       OK ] Suite.Passes" ;;
  --gtest_filter=Suite.Fails)
    echo "expected <a> & \"b\" 'c'"
    seq 1 60000
    echo "[  FAILED  ] Suite.Fails"
    exit 1
    ;;
  --gtest_filter=Suite.Skips)
    printf 'file.cc:3: Skipped\nno tmux here\n\n[  SKIPPED ] Suite.Skips (0 ms)\n'
    ;;
esac
PROGRAM
chmod +x "$work/project/fake_tests"
cat >"$work/project/CMakeLists.txt" <<'PROJECT'
cmake_minimum_required(VERSION 3.20)
project(report_fixture NONE)
enable_testing()
foreach(case Passes Fails Skips)
  add_test(NAME Suite.${case} COMMAND ${CMAKE_SOURCE_DIR}/fake_tests --gtest_filter=Suite.${case})
  set_tests_properties(Suite.${case} PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
endforeach()
add_test(NAME slow COMMAND sleep 30)
set_tests_properties(slow PROPERTIES TIMEOUT 1)
add_test(NAME gone COMMAND ${CMAKE_SOURCE_DIR}/not_built)
PROJECT
cmake -S "$work/project" -B "$work/build" >"$work/cmake.log" 2>&1 || fail "$(cat "$work/cmake.log")"
report=$("$source/tools/test-report.sh" "$work/build" 2)

expect() { grep -qE -- "$1" <<<"$report" || fail "no line matching '$1' in the report:
$(head -c 3000 <<<"$report")"; }
expect '^  fake_tests +FAIL +1 passed +1 failed +1 skipped'
expect '^  slow +FAIL +0 passed +1 failed +0 skipped'
expect '^  gone +FAIL +0 passed +1 failed +0 skipped'
expect '^---- FAILED: Suite.Fails \(fake_tests\)$'
expect "^expected <a> & \"b\" 'c'\$"
expect '^60000$'
expect '^\[  FAILED  \] Suite.Fails$'
expect '^---- slow .*Timeout'
expect '^---- gone .*Not Run'
expect '^  skipped: Suite.Skips: no tmux here$'
[ "$(tail -1 <<<"$report")" = "counts 1 3 1" ] || fail "last line: $(tail -1 <<<"$report")"
[ "$(grep -c '^[0-9][0-9]*$' <<<"$report")" -eq 60000 ] || fail "the failure's output is not whole"
echo "the report: $(grep -c '^  [^ ]' <<<"$report") program lines, $(tail -1 <<<"$report")"
