#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# tools/install-deps.sh on a machine that lacks every command: a PATH of
# nothing but bash, id and a stand-in apt-get that records what it is asked.
# Each kind of set-up names its packages (the tests' clang-format and
# lintian, the demo's Free Pascal, the bench's peers), and says what it installs before apt-get
# starts.
#
#   install_deps_test.sh SOURCE_DIR
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

mkdir "$work/bin"
ln -s "$(command -v bash)" "$work/bin/bash"
ln -s "$(command -v id)" "$work/bin/id"
cat >"$work/bin/apt-get" <<APT
#!/bin/sh
echo "apt-get \$*" >>"$work/apt.log"
echo "apt-get ran"
APT
chmod +x "$work/bin/apt-get"
deps() { PATH="$work/bin" "$source/tools/install-deps.sh" "$@"; }

# has LIST PACKAGE..., lacks LIST PACKAGE...
has() {
  local list=$1 p
  shift
  for p in "$@"; do grep -qw -- "$p" <<<"$list" || fail "'$p' is not in: $list"; done
}
lacks() {
  local list=$1 p
  shift
  for p in "$@"; do ! grep -qw -- "$p" <<<"$list" || fail "'$p' is in: $list"; done
}
program=$(deps --list)
has "$program" make cmake g++
lacks "$program" fp-compiler clang-format lintian dpkg-dev xvfb xdotool imagemagick libsdl2-dev
demo=$(deps --demo --list)
has "$demo" make fp-compiler gcc pkg-config python3
lacks "$demo" clang-format lintian
check=$(deps --check --list)
has "$check" make ninja-build
lacks "$check" tmux lintian fp-compiler clang
tests=$(deps --tests --list)
has "$tests" make fp-compiler dpkg-dev file ninja-build tmux groff-base mandoc lintian \
  clang clang-format xvfb xdotool imagemagick strace gcc python3 flake8 pyflakes3
[ "$(tr ' ' '\n' <<<"$tests" | sort | uniq -d)" = "" ] || fail "a package is named twice: $tests"
lacks "$tests" vim nano ansilove
bench=$(deps --bench --list)
has "$bench" make vim nano ansilove
lacks "$bench" lintian fp-compiler tmux
# A package that two groups need (SDL2's headers: the Debian package's
# window and the tests') is named once, on a machine without it too.
sed 's|/usr/include/SDL2/SDL.h|/nonexistent/SDL2/SDL.h|' "$source/tools/install-deps.sh" \
  >"$work/install-deps-no-sdl.sh"
no_sdl=$(PATH="$work/bin" bash "$work/install-deps-no-sdl.sh" --tests --list)
has "$no_sdl" libsdl2-dev
[ "$(tr ' ' '\n' <<<"$no_sdl" | sort | uniq -d)" = "" ] || fail "a package is named twice: $no_sdl"
deb=$(deps --deb --list)
has "$deb" dpkg-dev file
lacks "$deb" lintian fp-compiler

if [ "$(id -u)" -eq 0 ]; then
  out=$(deps --tests 2>&1) || fail "install-deps.sh --tests: $out"
  [ "$(head -1 <<<"$out")" = "installing: $tests" ] || fail "the first line is not what it installs:
$out"
  grep -qx "apt-get ran" <<<"$out" || fail "apt-get's output is not shown: $out"
  grep -qx "apt-get install -y $tests" "$work/apt.log" || fail "apt-get was asked: $(cat "$work/apt.log")"
fi
deps --bogus >/dev/null 2>&1 && fail "an unknown option is taken"
echo "program: $program; tests: $tests"
