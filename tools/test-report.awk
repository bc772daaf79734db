# The report of one build's test run, from three files that CTest writes:
#
#   awk -f tools/test-report.awk TESTS.json CTEST.log JUNIT.xml
#
# TESTS.json is `ctest --show-only=json-v1` (which program each test runs),
# CTEST.log the run's own lines (why a test failed: Failed, ***Timeout,
# ***Exception...), JUNIT.xml its `--output-junit` file (each test's status and
# output). It prints one line per test program (a GoogleTest program counts
# its cases; any other test is a program of its own), then each failed
# test's output in full and each skipped test's reason, and last
# "counts PASSED FAILED SKIPPED".

function json_string(line) {
  sub(/^[^"]*"/, "", line); sub(/"[^"]*$/, "", line)
  gsub(/\\"/, "\"", line); gsub(/\\\\/, "\\", line)
  return line
}

# The text of XML character data or an attribute value.
function unescape(s,    out, n, code) {
  out = ""
  while (match(s, /&(#[0-9]+|#x[0-9a-fA-F]+|[a-z]+);/)) {
    out = out substr(s, 1, RSTART - 1)
    code = substr(s, RSTART + 1, RLENGTH - 2)
    if (code == "lt") out = out "<"
    else if (code == "gt") out = out ">"
    else if (code == "amp") out = out "&"
    else if (code == "quot") out = out "\""
    else if (code == "apos") out = out "'"
    else if (code ~ /^#x/) out = out sprintf("%c", hex(substr(code, 3)))
    else if (code ~ /^#/) out = out sprintf("%c", substr(code, 2) + 0)
    else out = out "&" code ";"
    s = substr(s, RSTART + RLENGTH)
  }
  return out s
}

function hex(digits,    n, i) {
  n = 0
  for (i = 1; i <= length(digits); i++)
    n = n * 16 + index("0123456789abcdef", tolower(substr(digits, i, 1))) - 1
  return n
}

function attribute(line, key,    rest) {
  if (!match(line, " " key "=\"[^\"]*\"")) return ""
  rest = substr(line, RSTART + length(key) + 3, RLENGTH - length(key) - 4)
  return unescape(rest)
}

function program(test) { return test in prog ? prog[test] : test }

# File 1: which program each test runs.
FILENAME == ARGV[1] {
  if ($0 ~ /^ *"command" *: *$/) { incmd = 1; first = ""; cmd = ""; next }
  if (incmd && $0 ~ /^ *\]/) { incmd = 0; havecmd = 1; next }
  if (incmd && $0 ~ /^ *"/) {
    arg = json_string($0)
    if (first == "") first = arg
    cmd = cmd " " arg
    next
  }
  if (havecmd && $0 ~ /^ *"name" *: *"/) {
    havecmd = 0
    if (cmd ~ / --gtest_filter=/) { p = first; sub(/.*\//, "", p); line = $0; sub(/^ *"name" *: */, "", line); prog[json_string(line)] = p }
  }
  next
}

# File 2: CTest's line for each test, as in
#   "  5/6 Test  #5: slow .........***Timeout   1.00 sec".
FILENAME == ARGV[2] {
  if ($0 ~ /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: /) {
    line = $0; sub(/ +[0-9.]+ sec$/, "", line); sub(/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: /, "", line)
    test = line; sub(/ .*/, "", test)
    sub(/^[^ ]* +\.* */, "", line); sub(/^\*+/, "", line)
    why[test] = line
  }
  next
}

# File 3: the JUnit results.
/^[ \t]*<testcase / {
  test = attribute($0, "name"); secs = attribute($0, "time") + 0
  st = attribute($0, "status")
  st = st == "run" ? "passed" : st == "fail" ? "failed" : st == "disabled" ? "skipped" : "failed"
  out = ""; inout = 0; skipmsg = ""
  next
}
/^[ \t]*<skipped / {
  skipmsg = attribute($0, "message")
  # CTest writes "not run" (a missing program, a failed fixture) like a
  # skip; only its own skip verdicts count as skipped.
  st = skipmsg ~ /^SKIP_/ ? "skipped" : "failed"
  if (st == "failed" && !(test in why)) why[test] = "Not Run: " skipmsg
  next
}
/<system-out>/ && !inout { inout = 1; sub(/^[ \t]*<system-out>/, "") }
inout {
  line = $0
  if (sub(/<\/system-out>.*$/, "", line)) inout = 0
  out = out unescape(line) (inout ? "\n" : "")
  if (inout) next
}
/<\/testcase>/ {
  ++tests; name[tests] = test; status[tests] = st; output[tests] = out
  p = program(test)
  if (!(p in seen)) { seen[p] = 1; order[++programs] = p }
  count[p, st]++; spent[p] += secs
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
  for (k = 1; k <= tests; k++) if (status[k] == "failed") {
    t = name[k]
    print ""
    print "---- FAILED: " t " (" program(t) ")"
    printf "%s", output[k]
    if (output[k] != "" && output[k] !~ /\n$/) print ""
    print "---- " t " " (t in why ? why[t] : "Failed")
  }
  for (k = 1; k <= tests; k++) if (status[k] == "skipped") {
    reason = output[k]
    if (reason ~ /Skipped\n/) { sub(/.*Skipped\n/, "", reason); sub(/\n\[  SKIPPED \].*/, "", reason) }
    else { gsub(/\n+$/, "", reason); n = split(reason, l, "\n"); reason = n ? l[n] : "" }
    gsub(/\n+$/, "", reason); gsub(/\n/, "; ", reason)
    if (reason == "") reason = status[k] == "skipped" ? "disabled" : ""
    print "  skipped: " name[k] ": " reason
  }
  print "counts", passed + 0, failed + 0, skipped + 0
}
