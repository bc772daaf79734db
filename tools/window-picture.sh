#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A screenshot of the program's own window for the README (make pictures):
# the designer with --window on an X server of its own (Xvfb), its editor
# with a line typed, taken by ImageMagick's import.
#
#   tools/window-picture.sh BINARY OUT.png
set -euo pipefail
binary=$(realpath "$1") out=$(realpath -m "$2")
for c in Xvfb xdotool import; do
  command -v "$c" >/dev/null || {
    echo "window-picture: $c missing (tools/install-deps.sh --tests installs it)" >&2
    exit 1
  }
done
work=$(mktemp -d)
xvfb_pid='' run_pid=''
finish() {
  [ -z "$run_pid" ] || kill "$run_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT

# Xvfb picks a free display itself and writes its number to the pipe.
exec {numbers}<> <(:)
Xvfb -displayfd "$numbers" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 30 -u "$numbers" number || { echo "window-picture: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$number SDL_AUDIODRIVER=dummy
(cd "$work" && exec "$binary" --window </dev/null >/dev/null 2>&1) &
run_pid=$!

window=''
for _ in $(seq 100); do
  window=$(xdotool search --all --pid "$run_pid" --name '^screen-designer' 2>/dev/null || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "window-picture: no window came" >&2; exit 1; }
xdotool windowfocus --sync "$window"
sleep 0.5
xdotool key --delay 60 F1
xdotool type --delay 40 ORDER
xdotool key --delay 60 Return F2
xdotool type --delay 20 '  A window of its own: 80 x 25 cells of 8 x 16 glyphs'
xdotool key --delay 60 alt+b alt+n alt+m
sleep 0.5
import -window "$window" "png24:$out"
echo "$out"
