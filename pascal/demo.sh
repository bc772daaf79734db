#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the example form: the designer converts pascal/demo/ORDER.txt with
# its command line (screen Blue, text Bright White, "CUSTOMER ORDER" in
# Yellow, "F10" in Light Red, blinking), and Free Pascal compiles the source
# with the units of this folder. The folder to build in is the first
# argument, build/demo if none; SCREEN_DESIGNER names the designer, by
# default build/screen-designer.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-build/demo}
designer=${SCREEN_DESIGNER:-build/screen-designer}

if [ ! -x "$designer" ]; then
  echo "$designer is not built yet: run make first" >&2
  exit 1
fi
if ! command -v fpc >/dev/null 2>&1; then
  echo "Free Pascal is missing: install it with  apt-get install fp-compiler" >&2
  exit 1
fi
mkdir -p "$out"
"$designer" convert "$here/demo/ORDER.txt" --screen-colour Blue --text-colour White \
  --string 3:30-43:Yellow --string 11:6-8:LightRed+blink -o "$out/ORDER.PAS"
# The units are compiled into the build folder, so that pascal/ stays clean.
if ! fpc -Mtp -vw -Fu"$here" -FU"$out" -FE"$out" "$out/ORDER.PAS" >"$out/fpc.log" 2>&1; then
  cat "$out/fpc.log" >&2
  exit 1
fi
echo "Converted pascal/demo/ORDER.txt into $out/ORDER.PAS and compiled it."
echo "Start it with:  $out/ORDER"
echo "Tab, Enter or Down: next field; Shift-Tab or Up: back; F10 ends; Esc gives up the field."
