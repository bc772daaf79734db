#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages that the machine lacks, with apt-get as root
# (or through sudo); otherwise names the exact command.
#
#   tools/install-deps.sh           what building and running the program needs
#   tools/install-deps.sh --demo    and Free Pascal, gcc and python3, for the example form
#   tools/install-deps.sh --deb     and what building the Debian package needs
#   tools/install-deps.sh --check   and what make check needs (GoogleTest, Ninja)
#   tools/install-deps.sh --web     and what the web page needs (emscripten)
#   tools/install-deps.sh --tests   and what the tests, fuzzing included, need
#   tools/install-deps.sh --bench   and the peers make bench sets the program beside
#   tools/install-deps.sh --list    ... names the missing packages, installs nothing
#
# Before apt-get starts it prints "installing: PACKAGES"; apt-get's own
# output follows as it comes.
set -euo pipefail

demo=0 deb=0 check=0 web=0 tests=0 bench=0 list=0
for arg in "$@"; do
  case $arg in
    --demo) demo=1 ;;
    --deb) deb=1 ;;
    --check) check=1 ;;
    --web) web=1 ;;
    --tests) tests=1 check=1 deb=1 demo=1 web=1 ;;
    --bench) bench=1 ;;
    --list) list=1 ;;
    *)
      echo "usage: $0 [--demo] [--deb] [--check] [--web] [--tests] [--bench] [--list]" >&2
      exit 2
      ;;
  esac
done

need=()
have_cmd() { command -v "$1" >/dev/null 2>&1; }
# need_cmd COMMAND PACKAGE, need_file PATH PACKAGE: the package when the
# command or the file is missing, named once however many groups need it.
add_need() { [[ " ${need[*]} " == *" $1 "* ]] || need+=("$1"); }
need_cmd() { have_cmd "$1" || add_need "$2"; }
need_file() { compgen -G "$1" >/dev/null || add_need "$2"; }

# The program: a C++ compiler, CMake, make, ncurses (terminfo), libpng and
# GNU Unifont, the font that show --png draws with.
need_cmd make make
need_cmd cmake cmake
need_cmd g++ g++
need_file /usr/include/ncursesw/curses.h libncurses-dev
need_file /usr/include/png.h libpng-dev
need_file /usr/share/unifont/unifont.hex unifont

# The example form is compiled by Free Pascal; in C by gcc on ncursesw
# (found by pkg-config), in Python run by python3.
if [ $demo -eq 1 ]; then
  need_cmd fpc fp-compiler
  need_cmd gcc gcc
  need_cmd pkg-config pkg-config
  need_cmd python3 python3
fi

# Packaging: CPack works out the package's dependencies with dpkg-shlibdeps,
# which file tells the binaries. The package's program has its window, which
# SDL2's headers build (it loads SDL2 itself only when asked for).
if [ $deb -eq 1 ]; then
  need_cmd dpkg-shlibdeps dpkg-dev
  need_cmd file file
  need_file /usr/include/SDL2/SDL.h libsdl2-dev
fi

# make check's quick loop: GoogleTest, and Ninja, whose builds of a few
# changed files start in a fraction of the time make's take.
if [ $check -eq 1 ]; then
  need_file /usr/include/gtest/gtest.h libgtest-dev
  need_cmd ninja ninja-build
fi

# The web page: Debian's emscripten (its node too), and python3 for make
# serve's server. Its tests drive Chromium (below) from node.
if [ $web -eq 1 ]; then
  need_cmd emcc emscripten
  need_cmd node nodejs
  need_cmd python3 python3
fi

# The tests: what make check needs, tmux for the real terminal, gcc,
# python3, flake8 and pyflakes for the C and Python forms, a browser for the web
# page's screenshot check, groff and mandoc for the manual page, lintian for
# the Debian package, clang with libFuzzer for the fuzz targets and
# clang-format for the layout of the sources, strace for the sweep of
# injected faults over the paths that write files; for the window, SDL2, an
# X server of the tests' own (Xvfb) with xdotool to drive it, Xlib to close
# it and ImageMagick's import for its screenshots.
if [ $tests -eq 1 ]; then
  need_cmd tmux tmux
  # The generated C and Python forms are compiled (gcc, as for the demo)
  # with every warning and linted.
  need_cmd flake8 flake8
  need_cmd pyflakes3 pyflakes3
  need_cmd chromium chromium
  need_cmd groff groff-base
  need_cmd mandoc mandoc
  need_cmd lintian lintian
  need_cmd clang++ clang
  need_file '/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a' libclang-rt-dev
  need_cmd clang-format clang-format
  need_cmd strace strace
  need_file /usr/include/SDL2/SDL.h libsdl2-dev
  need_file /usr/include/X11/Xlib.h libx11-dev
  need_cmd Xvfb xvfb
  need_cmd xdotool xdotool
  need_cmd import imagemagick
fi

# The bench's peers: vim and nano for the editor's keys in the same
# pseudo-terminal, ansilove for show --png.
if [ $bench -eq 1 ]; then
  need_cmd vim vim
  need_cmd nano nano
  need_cmd ansilove ansilove
fi

if [ $list -eq 1 ]; then
  [ ${#need[@]} -eq 0 ] || echo "${need[*]}"
  exit 0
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
