#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `make install` puts the binary, the manual page, the copyright and the
# changelog under PREFIX (inside DESTDIR), and `make uninstall` removes
# exactly those files again, by the list the install left in the build
# (install_manifest.txt), whatever PREFIX was, and the program's own folder
# (share/doc/screen-designer) with them.
#
#   install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

prefix=/opt/screen-designer-test
DESTDIR="$work/root" cmake --install "$build" --prefix "$prefix" >"$work/install.log"
installed=$(cd "$work/root" && find . -type f | sort)
want="./${prefix#/}/bin/screen-designer
./${prefix#/}/share/doc/screen-designer/changelog.gz
./${prefix#/}/share/doc/screen-designer/copyright
./${prefix#/}/share/man/man1/screen-designer.1.gz
./${prefix#/}/share/pkgconfig/screenform.pc
./${prefix#/}/share/screen-designer/c/screenform.c
./${prefix#/}/share/screen-designer/c/screenform.h
./${prefix#/}/share/screen-designer/python/screenform.py"
[ "$installed" = "$want" ] || fail "installed files:
$installed
wanted:
$want"
[ -x "$work/root$prefix/bin/screen-designer" ] || fail "the binary is not executable"
cmp -s <(gzip -dc "$work/root$prefix/share/man/man1/screen-designer.1.gz") \
  "$source/docs/screen-designer.1" || fail "the installed manual page is not the source's"

# The pkg-config file finds the runtime where it was installed.
PKG_CONFIG_PATH="$work/root$prefix/share/pkgconfig" pkg-config --cflags --libs screenform |
  grep -q "share/screen-designer/c/screenform.c" || fail "pkg-config does not give the runtime"

# A file of the user's beside them stays.
mkdir -p "$work/root$prefix/bin"
echo mine >"$work/root$prefix/bin/other-program"
make --no-print-directory -C "$source" uninstall PROGRAM_BUILD="$build" DESTDIR="$work/root" \
  >"$work/uninstall.log"
left=$(cd "$work/root" && find . -type f | sort)
[ "$left" = "./${prefix#/}/bin/other-program" ] || fail "left after uninstall:
$left"
# The program's own folder goes with its files; folders others share stay.
own=$(cd "$work/root" && find . -type d -name screen-designer)
[ "$own" = "" ] || fail "folders of the program left after uninstall: $own"
[ -d "$work/root$prefix/share/man/man1" ] || fail "a shared folder was removed"
echo "installed and uninstalled: $want" | tr '\n' ' '
echo
