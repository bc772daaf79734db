#!/bin/sh
# Builds the example form: the Pascal source the designer writes for
# pascal/demo/ORDER.txt, compiled by Free Pascal with the units of this
# folder. The folder to build in is the first argument, build/demo if none.
#
# The source is the one the designer wrote from its menus (screen Blue, text
# Bright White, "CUSTOMER ORDER" in Yellow, "F10" in Light Red, blinking);
# a test checks that the designer still writes exactly this from the design.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-build/demo}

if ! command -v fpc >/dev/null 2>&1; then
  echo "Free Pascal is missing: install it with  apt-get install fp-compiler" >&2
  exit 1
fi
mkdir -p "$out"
cp "$here/demo/ORDER.PAS" "$out/ORDER.PAS"
# The units are compiled into the build folder, so that pascal/ stays clean.
if ! fpc -Mtp -vw -Fu"$here" -FU"$out" -FE"$out" "$out/ORDER.PAS" >"$out/fpc.log" 2>&1; then
  cat "$out/fpc.log" >&2
  exit 1
fi
echo "Built $out/ORDER from $out/ORDER.PAS, the designer's source for pascal/demo/ORDER.txt."
echo "Start it with:  $out/ORDER"
echo "Tab, Enter or Down: next field; Shift-Tab or Up: back; F10 ends; Esc gives up the field."
