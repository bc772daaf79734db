#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian package that `make deb` builds: its contents (dpkg -c), its
# control fields, and the installed binary, unpacked into a scratch root
# (dpkg -x), answering --version.
#
#   debian_package_test.sh BUILD_DIR [VERSION]
set -euo pipefail
build=$1 version=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

(cd "$build" && cpack --config CPackConfig.cmake -B "$work/out") >"$work/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$work/cpack.log")"
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single package: ${debs[*]}"
deb=${debs[0]}

# Contents: the binary, the compressed manual page, the copyright and the
# changelog, the runtimes of the C and Python forms, owned by root.
contents=$(dpkg -c "$deb")
doc=./usr/share/doc/screen-designer
for path in ./usr/bin/screen-designer ./usr/share/man/man1/screen-designer.1.gz \
  $doc/copyright $doc/changelog.gz ./usr/share/screen-designer/c/screenform.c \
  ./usr/share/screen-designer/c/screenform.h ./usr/share/screen-designer/python/screenform.py \
  ./usr/share/pkgconfig/screenform.pc; do
  grep -q " $path\$" <<<"$contents" || fail "$path not in the package:
$contents"
done
grep -q '^-rwxr-xr-x root/root .* ./usr/bin/screen-designer$' <<<"$contents" ||
  fail "the binary is not root's and executable:
$contents"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = screen-designer ] || fail "Package: $(field Package)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture"
[ -z "$version" ] || [ "$(field Version)" = "$version" ] ||
  fail "Version: $(field Version), the build says $version"
depends=$(field Depends)
grep -Eq '(^|, )(libtinfo6|libncursesw6)( |,|$)' <<<"$depends" ||
  fail "no dependency on the ncurses runtime: $depends"
grep -Eq '(^|, )libc6( |,|$)' <<<"$depends" || fail "no dependency on libc6: $depends"
# show --png draws with GNU Unifont.
grep -Eq '(^|, )unifont( |,|$)' <<<"$depends" || fail "no dependency on unifont: $depends"
# The window loads SDL2 only when asked for: recommended, never depended on,
# and the binary does not link it.
recommends=$(field Recommends)
grep -Eq '(^|, )libsdl2-2\.0-0( |,|$)' <<<"$recommends" || fail "SDL2 not recommended: $recommends"
! grep -q 'libsdl2' <<<"$depends" || fail "SDL2 among the dependencies: $depends"

dpkg -x "$deb" "$work/root"
gzip -dc "$work/root/usr/share/man/man1/screen-designer.1.gz" | grep -q '^\.TH SCREEN-DESIGNER 1' ||
  fail "the manual page in the package is not screen-designer(1)"
needed=$(readelf -d "$work/root/usr/bin/screen-designer" | grep NEEDED || true)
! grep -qi 'sdl' <<<"$needed" || fail "the binary links SDL: $needed"
status=0
# setsid: no controlling terminal for it to take over, whatever it does.
out=$(setsid -w "$work/root/usr/bin/screen-designer" --version </dev/null 2>&1) || status=$?
[ $status -eq 0 ] || fail "--version of the installed binary: exit $status: $out"
grep -qF "$(field Version)" <<<"$out" || fail "--version says '$out', the package $(field Version)"
echo "$(basename "$deb"): Depends: $depends; --version: $out"

# The copyright file in the machine-readable format, the changelog's latest
# entry for this very version.
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' \
  "$work/root/usr/share/doc/screen-designer/copyright" || fail "the copyright file is not DEP-5"
latest=$(gzip -dc "$work/root/usr/share/doc/screen-designer/changelog.gz" | head -1)
[[ $latest == "screen-designer ($(field Version)) "* ]] ||
  fail "the changelog's latest entry is '$latest', the package $(field Version)"

# Debian's own checker, without a single error or warning. (--fail-on takes
# warnings too; the profile is Debian's.)
command -v lintian >/dev/null || fail "lintian is missing: tools/install-deps.sh --tests installs it"
lintian_status=0
lintian_out=$(lintian --fail-on error,warning --tag-display-limit 0 "$deb" 2>&1) || lintian_status=$?
lintian_out=$(grep -v "^running with root privileges" <<<"$lintian_out" || true)
[ $lintian_status -eq 0 ] || fail "lintian:
$lintian_out"
echo "lintian: clean${lintian_out:+ (notes: $(tr '\n' ' ' <<<"$lintian_out"))}"
