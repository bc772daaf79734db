#!/usr/bin/env bash
# Installs the Debian packages that the machine lacks, with apt-get as root
# (or through sudo); otherwise names the exact command.
#
#   tools/install-deps.sh           what building the program needs
#   tools/install-deps.sh --tests   and what the tests, fuzzing included, need
#   tools/install-deps.sh --deb     and what building the Debian package needs
set -euo pipefail

what=${1:-program}
case $what in
  program | --tests | --deb) ;;
  *)
    echo "usage: $0 [--tests | --deb]" >&2
    exit 2
    ;;
esac

need=()
have_cmd() { command -v "$1" >/dev/null 2>&1; }
# need_cmd COMMAND PACKAGE, need_file PATH PACKAGE: the package when the
# command or the file is missing.
need_cmd() { have_cmd "$1" || need+=("$2"); }
need_file() { compgen -G "$1" >/dev/null || need+=("$2"); }

# The program: a C++ compiler, CMake, make, ncurses (terminfo) and libpng
# (for show --png).
need_cmd make make
need_cmd cmake cmake
need_cmd g++ g++
need_file /usr/include/ncursesw/curses.h libncurses-dev
need_file /usr/include/png.h libpng-dev

# Packaging: CPack works out the package's dependencies with dpkg-shlibdeps,
# which file tells the binaries.
if [ "$what" = --deb ] || [ "$what" = --tests ]; then
  need_cmd dpkg-shlibdeps dpkg-dev
  need_cmd file file
fi

# The tests: GoogleTest, tmux for the real terminal, Free Pascal for the
# generated sources, GNU Unifont for the pictures, a browser for the web
# page's screenshot check, groff and mandoc for the manual page, clang with
# libFuzzer for the fuzz targets.
if [ "$what" = --tests ]; then
  need_file /usr/include/gtest/gtest.h libgtest-dev
  need_cmd tmux tmux
  need_cmd fpc fp-compiler
  need_file /usr/share/unifont/unifont.hex unifont
  need_cmd chromium chromium
  need_cmd groff groff-base
  need_cmd mandoc mandoc
  need_cmd clang++ clang
  need_file '/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a' libclang-rt-dev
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
