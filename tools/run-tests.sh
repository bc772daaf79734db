#!/usr/bin/env bash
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

# Reads `ctest -V` output: one line per test program (a GoogleTest program
# counts its cases; any other test is a program of its own), then each
# failed test's output in full and each skipped test's reason. Prints
# "counts PASSED FAILED SKIPPED" last.
report() {
  awk '
    function program(k) { return k in prog ? prog[k] : name[k] }
    /^ *Start +[0-9]+: / {
      k = $2; sub(":", "", k); name[k] = $3; next
    }
    /^[0-9]+: Test command: / {
      k = $1; sub(":", "", k)
      if ($0 ~ /--gtest_filter=/) { p = $4; sub(".*/", "", p); prog[k] = p }
      next
    }
    /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
      k = $3; sub("#", "", k); sub(":", "", k)
      line = $0; sub(/ +[0-9.]+ sec$/, "", line); sub(/^ */, "", line); gsub(/ \.+ */, " ", line)
      secs = 0
      if (match($0, /[0-9.]+ sec$/)) secs = substr($0, RSTART, RLENGTH - 4)
      st = "failed"
      if (line ~ /Passed$/) st = "passed"
      else if (line ~ /Skipped$/) st = "skipped"
      status[k] = st; why[k] = line; if (k + 0 > last) last = k + 0
      p = program(k)
      if (!(p in seen)) { seen[p] = 1; order[++programs] = p }
      count[p, st]++; spent[p] += secs
      next
    }
    /^[0-9]+: / {
      k = $1; sub(":", "", k)
      text = $0; sub(/^[0-9]+: /, "", text)
      if (text ~ /^(Working Directory|Test timeout computed to be|Environment variables):/) next
      out[k] = out[k] text "\n"
      next
    }
    END {
      for (i = 2; i <= programs; i++)
        for (j = i; j > 1 && order[j - 1] > order[j]; j--) {
          t = order[j]; order[j] = order[j - 1]; order[j - 1] = t
        }
      for (i = 1; i <= programs; i++) {
        p = order[i]
        bad = count[p, "failed"] + 0
        printf "  %-38s %s  %4d passed  %3d failed  %3d skipped  %7.1f s\n", p,
          bad ? "FAIL" : "ok  ", count[p, "passed"], bad, count[p, "skipped"], spent[p]
        passed += count[p, "passed"]; failed += bad; skipped += count[p, "skipped"]
      }
      for (k = 1; k <= last; k++) if (status[k] == "failed") {
        print ""
        print "---- FAILED: " name[k] " (" program(k) ")"
        printf "%s", out[k]
        print "---- " why[k]
      }
      for (k = 1; k <= last; k++) if (status[k] == "skipped") {
        reason = out[k]
        if (reason ~ /Skipped\n/) { sub(/.*Skipped\n/, "", reason); sub(/\n\[  SKIPPED \].*/, "", reason) }
        else { n = split(reason, l, "\n"); reason = l[n > 1 ? n - 1 : 1] }
        gsub(/\n+$/, "", reason); gsub(/\n/, "; ", reason)
        print "  skipped: " name[k] ": " reason
      }
      print "counts", passed + 0, failed + 0, skipped + 0
    }'
}

# run_tests NAME FOLDER: every test of a build.
run_tests() {
  local name=$1 dir=$2 start=$EPOCHREALTIME log=$2/test.log
  echo
  echo "== tests: $name build"
  (cd "$dir" && ctest -V -j "$jobs") >"$log" 2>&1
  local result
  result=$(report <"$log")
  grep -v '^counts ' <<<"$result"
  read -r _ p f s < <(grep '^counts ' <<<"$result")
  if [ "$p$f$s" = 000 ] || ! grep -q 'tests passed, .* failed out of' "$log"; then
    echo "  no tests ran; the last lines of $log:"
    tail -20 "$log"
    f=$((f + 1))
  fi
  total_passed=$((total_passed + p)) total_failed=$((total_failed + f))
  total_skipped=$((total_skipped + s))
  echo "  $name: $p passed, $f failed, $s skipped; full output in $log"
  note_time "test $name" "$start"
}

start=$EPOCHREALTIME
mkdir -p build
if ! tools/install-deps.sh --tests >build/install-deps.log 2>&1; then
  cat build/install-deps.log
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
mapfile -t sources < <(git ls-files 'src/*.cc' 'src/*.h' 'tests/*.cc' 'tests/*.h' 'bench/*.cc' \
  'bench/*.h' 'tools/*.cc' 'tools/*.h')
if clang-format --dry-run --Werror "${sources[@]}" >build/format.log 2>&1; then
  echo "format: all ${#sources[@]} files laid out"
else
  echo "format: FAILED (clang-format -i the files named)"
  grep -o '^[^:]*:[0-9]*:[0-9]*: error' build/format.log | cut -d: -f1 | sort -u
  total_failed=$((total_failed + 1))
fi
note_time "format" "$start"

build normal build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
build sanitizer build-sanitize -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON -DBUILD_TESTING=ON
CXX=clang++ build fuzz build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFUZZ=ON \
  -DFUZZ_SECONDS="$fuzz_seconds"

run_tests fuzz build-fuzz
run_tests sanitizer build-sanitize
run_tests normal build

summary
[ "$total_failed" -eq 0 ]
