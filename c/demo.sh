#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the example form in C and starts it: the designer converts
# pascal/demo/ORDER.txt with the colours of the Pascal example (screen
# Blue, text Bright White, "CUSTOMER ORDER" in Yellow, "F10" in Light Red,
# blinking), gcc compiles ORDER.c with the runtime of this folder on
# ncursesw, and the form runs; its values come out as JSON. The folder to
# build in is the first argument, build/demo-c if none; SCREEN_DESIGNER
# names the designer, by default build/screen-designer.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-build/demo-c}
designer=${SCREEN_DESIGNER:-build/screen-designer}

if [ ! -x "$designer" ]; then
  echo "$designer is not built yet: run make first" >&2
  exit 1
fi
mkdir -p "$out"
"$designer" convert "$here/../pascal/demo/ORDER.txt" --to c --screen-colour Blue \
  --text-colour White --string 3:30-43:Yellow --string 11:6-8:LightRed+blink -o "$out/ORDER.c"
gcc -std=c11 -Wall -Wextra -Werror -pedantic -DSCREENFORM_MAIN -I"$here" "$out/ORDER.c" \
  "$here/screenform.c" -o "$out/order" $(pkg-config --cflags --libs ncursesw)
echo "Converted pascal/demo/ORDER.txt into $out/ORDER.c and built $out/order; starting it."
exec "$out/order"
