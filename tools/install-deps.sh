#!/usr/bin/env bash
# Installs what the build and the tests need and the machine lacks, with
# apt-get as root (or through sudo); otherwise names the exact command.
set -euo pipefail

need=()
have_cmd() { command -v "$1" >/dev/null 2>&1; }
have_file() { [ -e "$1" ]; }

have_cmd cmake || need+=(cmake)
have_cmd g++ || need+=(g++)
have_cmd make || need+=(make)
have_file /usr/include/ncursesw/curses.h || need+=(libncurses-dev)
have_file /usr/include/gtest/gtest.h || need+=(libgtest-dev)
have_file /usr/include/png.h || need+=(libpng-dev)
have_file /usr/share/unifont/unifont.hex || need+=(unifont)
have_cmd tmux || need+=(tmux)
have_cmd fpc || need+=(fp-compiler)
if [ "${1:-}" = "--fuzz" ]; then
  # For `make test` alone: clang for the fuzz builds, a browser for the web
  # page's screenshot check.
  have_cmd chromium || need+=(chromium)
  have_cmd clang++ || need+=(clang)
  ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1 ||
    need+=(libclang-rt-dev)
fi

[ ${#need[@]} -eq 0 ] && exit 0

cmd="apt-get update && apt-get install -y ${need[*]}"
if [ "$(id -u)" -eq 0 ]; then
  echo "installing: ${need[*]}"
  DEBIAN_FRONTEND=noninteractive bash -c "$cmd"
elif have_cmd sudo && sudo -n true 2>/dev/null; then
  echo "installing with sudo: ${need[*]}"
  sudo DEBIAN_FRONTEND=noninteractive bash -c "$cmd"
else
  echo "missing: ${need[*]}" >&2
  echo "run as root: $cmd" >&2
  exit 1
fi
