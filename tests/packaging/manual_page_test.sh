#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The manual page renders without a warning on every device man uses (and
# passes mandoc's lint), quotes the program's texts as the program writes
# them, and lists every run-time error number and location the program can
# report, and every option its --help names.
#
#   manual_page_test.sh SOURCE_DIR BINARY
set -euo pipefail
source=$1 binary=$2
page=$source/docs/screen-designer.1
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}

for device in ps utf8 latin1 ascii; do
  out=$(groff -man -ww -T"$device" -z "$page" 2>&1) || fail "groff -T$device failed"
  [ -z "$out" ] || fail "groff -T$device warns:
$out"
done
out=$(mandoc -T lint "$page" 2>&1) || fail "mandoc -T lint: $out"
[ -z "$out" ] || fail "mandoc -T lint warns:
$out"

# The texts quoted from the screens, as the sources write them (the prompts'
# trailing blank aside).
while IFS= read -r text; do
  grep -rqF "\"$text" "$source/src" || fail "the page quotes \"$text\", which the program does not write"
done < <(grep -o 'lq "[^"]*" \\(rq' "$page" | sed 's/^lq "//; s/" \\(rq$//')
status_row=$(sed -n 's/.*"\(F1 Draw [^"]*\)".*/\1/p' "$source/src/designer/status_row.h" |
  sed 's/\\\\/\\(rs/; s/~/\\(ti/; s/ - / \\- /')
grep -qF -- "$status_row" "$page" || fail "the status row is not shown as the program writes it: $status_row"

# Every error number and every operation's location.
numbers=$(sed -n 's/^ *k[A-Za-z]* = \([0-9]*\),$/\1/p' "$source/src/platform/run_time_error.h"
  sed -n 's/^constexpr int k[A-Za-z]* = \([0-9]*\);$/\1/p' "$source/src/platform/files/file_errors.h")
[ "$(wc -w <<<"$numbers")" -ge 10 ] || fail "found only these error numbers: $numbers"
exit_status=$(sed -n '/^\.SH EXIT STATUS/,/^\.SH ENVIRONMENT/p' "$page")
for n in $numbers; do
  grep -qx "\.B $n" <<<"$exit_status" || fail "run-time error $n is not in EXIT STATUS"
done
for location in $(sed -n 's/.*{kFileSegment, 0x\([0-9A-F]*\)}.*/\1/p' "$source/src/platform/files/file_errors.h"); do
  grep -q "$location [a-z]*" <<<"$exit_status" || fail "the location $location is not in EXIT STATUS"
done
segment=$(sed -n 's/^constexpr uint16_t kFileSegment = 0x\([0-9A-F]*\);$/\1/p' \
  "$source/src/platform/files/file_errors.h")
grep -q "at $segment:" <<<"$exit_status" || fail "the segment $segment is not in EXIT STATUS"

# Every command and every option that the program's own usage texts name.
# Without a controlling terminal (setsid) a binary that took the option for
# an interactive run could not take over the terminal the tests run in.
usage() { setsid -w "$binary" "$@" </dev/null 2>&1; }
options_of() { grep -oE -- '(^|[ [|])--?[a-z][a-z-]*' | grep -oE -- '--?[a-z][a-z-]*' | sort -u; }
if help=$(usage --help); then
  commands=$(sed -n '/^Commands:/,/^$/s/^  \([a-z][a-z]*\) .*/\1/p' <<<"$help")
  [ -n "$commands" ] || fail "no commands found in --help:
$help"
  for command in $commands; do
    grep -qx "\.BI\{0,1\} \"$command.*" "$page" || fail "the command $command is not described"
    command_help=$(usage "$command" --help) || fail "$command --help failed: $command_help"
    help+=$'\n'$command_help
  done
  for option in $(options_of <<<"$help"); do
    grep -qF -- "$(sed 's/-/\\-/g' <<<"$option")" "$page" || fail "a usage text names $option, the page does not"
  done
else
  fail "$binary --help gives no usage text: $help"
fi

[ $failed -eq 0 ] && echo "manual page clean on ps, utf8, latin1, ascii and mandoc's lint"
exit $failed
