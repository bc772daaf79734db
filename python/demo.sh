#!/bin/sh
# SPDX-License-Identifier: MIT
# Converts the example form into Python and starts it: the designer writes
# ORDER.py from pascal/demo/ORDER.txt with the colours of the Pascal example
# (screen Blue, text Bright White, "CUSTOMER ORDER" in Yellow, "F10" in
# Light Red, blinking), and python3 runs it on the runtime of this folder;
# its values come out as JSON. The folder to write in is the first
# argument, build/demo-python if none; SCREEN_DESIGNER names the designer,
# by default build/screen-designer.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-build/demo-python}
designer=${SCREEN_DESIGNER:-build/screen-designer}

if [ ! -x "$designer" ]; then
  echo "$designer is not built yet: run make first" >&2
  exit 1
fi
mkdir -p "$out"
"$designer" convert "$here/../pascal/demo/ORDER.txt" --to python --screen-colour Blue \
  --text-colour White --string 3:30-43:Yellow --string 11:6-8:LightRed+blink -o "$out/ORDER.py"
echo "Converted pascal/demo/ORDER.txt into $out/ORDER.py; starting it."
PYTHONPATH="$here${PYTHONPATH:+:$PYTHONPATH}" exec python3 "$out/ORDER.py"
