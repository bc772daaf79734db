#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What `make test` runs: installs what the tests need, builds the normal,
# sanitizer and fuzz builds, and runs every test of each. It prints one line
# per test program, every failure in full, why a test was skipped, and at the
# end how many tests ran and how long each stage took; the last line is
# "N passed, N failed, N skipped". The exit status is 0 only when every build
# and every test passed. Each build's full logs stay in its folder.
#
#   tools/run-tests.sh [JOBS [FUZZ_SECONDS]]
set -uo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-$(nproc)}
fuzz_seconds=${2:-20}
stage_times=()
total_passed=0 total_failed=0 total_skipped=0
start_all=$EPOCHREALTIME

seconds_since() { awk -v a="$1" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.0f", b - a }'; }
note_time() { stage_times+=("$1 $(seconds_since "$2") s"); }

summary() {
  echo
  echo "== summary"
  echo "tests run: $((total_passed + total_failed + total_skipped))" \
    "($total_passed passed, $total_failed failed, $total_skipped skipped)"
  local t
  for t in "${stage_times[@]}"; do echo "  $t"; done
  echo "  all $(seconds_since "$start_all") s"
  echo "$total_passed passed, $total_failed failed, $total_skipped skipped"
}

# build NAME FOLDER CMAKE_ARGS...: configures and builds quietly; on a
# failure shows the compiler's messages and stops.
build() {
  local name=$1 dir=$2
  shift 2
  local start=$EPOCHREALTIME log=$dir/build.log
  mkdir -p "$dir"
  if ! { cmake -S . -B "$dir" "$@" && cmake --build "$dir" -j "$jobs"; } >"$log" 2>&1; then
    echo "build $name: FAILED"
    grep -v '^\[ *[0-9]*%\]' "$log"
    note_time "build $name" "$start"
    total_failed=$((total_failed + 1))
    summary
    exit 1
  fi
  note_time "build $name" "$start"
  echo "build $name: done in $(seconds_since "$start") s"
}

# need STAGE COMMAND...: true when every command is there; otherwise says
# which are missing for the stage and counts the stage as failed.
need() {
  local stage=$1 missing=() c
  shift
  for c in "$@"; do command -v "$c" >/dev/null 2>&1 || missing+=("$c"); done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "$stage: FAILED: ${missing[*]} missing (tools/install-deps.sh --tests installs it)"
  total_failed=$((total_failed + 1))
  return 1
}

# run_tests NAME FOLDER: every test of a build.
run_tests() {
  local name=$1 dir=$2 start=$EPOCHREALTIME log=$2/test.log
  echo
  echo "== tests: $name build"
  local result p f s
  result=$(tools/test-report.sh "$dir" "$jobs")
  grep -v '^counts ' <<<"$result"
  read -r _ p f s < <(grep '^counts ' <<<"$result")
  if [ "$p$f$s" = 000 ]; then
    echo "  no tests ran; the last lines of $log:"
    tail -20 "$log"
    f=$((f + 1))
  fi
  total_passed=$((total_passed + p)) total_failed=$((total_failed + f))
  total_skipped=$((total_skipped + s))
  echo "  $name: $p passed, $f failed, $s skipped; full output in $log and $dir/test-results.xml"
  note_time "test $name" "$start"
}

# What apt-get does, shortened: the packages named before it starts, its
# errors, its size line, and a line for every tenth package set up.
install_progress() {
  awk '
    /^(installing|missing|run as root|E:|W:|Need to get)/ { print; fflush(); next }
    /newly installed/ { total = $3 }
    /^Setting up / {
      done++
      if (done % 10 == 0 || done == total) { printf "  set up %d of %d packages\n", done, total; fflush() }
    }'
}

start=$EPOCHREALTIME
mkdir -p build
echo "install what the tests need: checking"
if ! tools/install-deps.sh --tests 2>&1 | tee build/install-deps.log | install_progress; then
  echo "install what the tests need: FAILED; the last lines of build/install-deps.log:"
  tail -20 build/install-deps.log
  total_failed=1
  summary
  exit 1
fi
installed=$(sed -n 's/^installing\( with sudo\)\{0,1\}: //p' build/install-deps.log)
echo "install what the tests need: ${installed:-nothing missing} ($(seconds_since "$start") s)"
note_time "install what the tests need" "$start"

# Every source as .clang-format lays it out: a stage of its own, so that a
# layout slip shows apart from a failing test.
start=$EPOCHREALTIME
if need format clang-format git; then
  if tools/format.sh --check >build/format.log 2>&1; then
    echo "format: $(cat build/format.log)"
  else
    echo "format: FAILED"
    cat build/format.log
    total_failed=$((total_failed + 1))
  fi
fi
note_time "format" "$start"

need "build normal" cmake g++ && need "build fuzz" clang++ || {
  summary
  exit 1
}
# The folders and options are those of CMakePresets.json.
build normal build --preset test
build sanitizer build-sanitize --preset sanitize
build fuzz build-fuzz --preset fuzz -DFUZZ_SECONDS="$fuzz_seconds"

# The web page: built by emscripten, its tests in headless Chromium beside
# the normal build's program in tmux.
web_tests() {
  local start=$EPOCHREALTIME log=build-web/test.log p f
  echo
  echo "== tests: the web page"
  SCREEN_DESIGNER=$PWD/build/screen-designer node --test --test-reporter=tap tests/web/ >"$log" 2>&1
  p=$(sed -n 's/^# pass //p' "$log" | tail -1)
  f=$(sed -n 's/^# fail //p' "$log" | tail -1)
  if [ -z "$p" ]; then
    echo "  no tests ran; the last lines of $log:"
    tail -20 "$log"
    p=0 f=1
  elif [ "$f" -ne 0 ]; then
    grep -v '^    [0-9]*: ' "$log" | grep -A30 '^not ok'
  fi
  total_passed=$((total_passed + p)) total_failed=$((total_failed + f))
  echo "  web page: $p passed, $f failed; full output in $log"
  note_time "test web page" "$start"
}

if need "build web" emcmake node chromium tmux; then
  start=$EPOCHREALTIME
  mkdir -p build-web
  if NODE_PATH=/usr/share/nodejs emcmake cmake --preset web >build-web/build.log 2>&1 &&
    NODE_PATH=/usr/share/nodejs cmake --build build-web -j "$jobs" >>build-web/build.log 2>&1; then
    note_time "build web" "$start"
    echo "build web: done in $(seconds_since "$start") s"
    web_ready=1
  else
    echo "build web: FAILED"
    grep -v '^\[ *[0-9]*%\]' build-web/build.log
    note_time "build web" "$start"
    total_failed=$((total_failed + 1))
    web_ready=0
  fi
else
  web_ready=0
fi

run_tests fuzz build-fuzz
run_tests sanitizer build-sanitize
run_tests normal build
[ "$web_ready" -eq 0 ] || web_tests

summary
[ "$total_failed" -eq 0 ]
