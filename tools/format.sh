#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Lays out every C++ source of the project as .clang-format says.
#
#   tools/format.sh          formats the files in place (make format)
#   tools/format.sh --check  changes nothing; names each file whose layout
#                            differs, and fails if there is one
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null 2>&1; then
  echo "clang-format is missing: tools/install-deps.sh --tests installs it" >&2
  exit 1
fi
mapfile -t sources < <(git ls-files '*.cc' '*.h')
if [ "${1:-}" != --check ]; then
  clang-format -i "${sources[@]}"
  echo "formatted ${#sources[@]} files"
  exit 0
fi
# --dry-run names each place that differs as "FILE:LINE:COLUMN: error: ...".
status=0
log=$(clang-format --dry-run --Werror "${sources[@]}" 2>&1) || status=$?
mapfile -t unformatted < <(grep -o '^[^:]*:[0-9]*:[0-9]*: error' <<<"$log" | cut -d: -f1 | sort -u)
if [ $status -ne 0 ] && [ ${#unformatted[@]} -eq 0 ]; then
  echo "clang-format failed: $log"
  exit 1
fi
if [ ${#unformatted[@]} -gt 0 ]; then
  echo "not laid out as .clang-format says (make format lays them out):"
  printf '  %s\n' "${unformatted[@]}"
  exit 1
fi
echo "all ${#sources[@]} files laid out"
