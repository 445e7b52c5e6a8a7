#!/usr/bin/env bash
# Makes the Debian package as `make package` does, checks its control fields and file list, and
# unpacks it into a fresh root for the play tests.
#   package.sh BUILD_DIR SOURCE_DIR VERSION OUT_DIR   (the package lands in OUT_DIR, unpacked in OUT_DIR/root)
set -euo pipefail
build=$1 source=$2 version=$3 out=$4
. "$source/tests/packaging/layout.sh"

rm -rf -- "$out"
mkdir -p -- "$out"
(cd "$build" && cpack -G DEB -B "$out/cpack") >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log" >&2; fail "cpack failed"; }
arch=$(dpkg --print-architecture)
deb="$out/cpack/delvix_${version}_${arch}.deb"
[ -f "$deb" ] || fail "no $deb; cpack made: $(ls "$out/cpack")"
cp -- "$deb" "$out/"
deb="$out/$(basename "$deb")"

field() { dpkg-deb --field "$deb" "$1"; }
dpkg-deb --info "$deb" >"$out/info.txt" || fail "dpkg-deb cannot read $deb"
[ "$(field Package)" = delvix ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ "$(field Description | wc -l)" -ge 2 ] || fail "no long description"
# Each package the game needs at run time, by its name in the Depends list.
depends=$(field Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
for needed in libsfml-graphics2.5 libsfml-window2.5 libsfml-system2.5 libsfml-audio2.5 fonts-dejavu-core libncursesw6; do
  grep -qx "$needed" <<<"$depends" || fail "Depends lacks $needed: $(field Depends)"
done

# The package's files: the installed layout under /usr, with the manual page compressed.
expected=$(expected_files "$source" | sed 's|^|usr/|; s|man6/delvix\.6$|man6/delvix.6.gz|; s|/changelog$|/changelog.gz|' | LC_ALL=C sort)
contents=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | LC_ALL=C sort)
diff <(echo "$expected") <(echo "$contents") || fail "the package's files differ from the layout (< expected, > packaged)"
listing=$(dpkg-deb --contents "$deb")
strangers=$(grep -v ' root/root ' <<<"$listing" || true)
[ -z "$strangers" ] || fail "files not owned by root: $strangers"

# The font link stays inside the system, relative, as Debian's tools want it.
font_link=$(awk '$6 == "./usr/share/games/delvix/run/df-font.ttf" {print $8}' <<<"$listing")
[ "$font_link" = ../../../fonts/truetype/dejavu/DejaVuSansMono.ttf ] || fail "the font links to '$font_link'"

dpkg-deb -x "$deb" "$out/root"
# Every library the programs name is one they call, so Depends names nothing unused.
for program in usr/games/delvix usr/libexec/delvix/delvix; do
  unused=$(ldd -u "$out/root/$program" 2>&1 | grep / || true)
  [ -z "$unused" ] || fail "$program links libraries it never calls: $unused"
done
diff <(echo "$expected") <(files_under "$out/root") || fail "the unpacked tree differs from the package's list"
echo "packaged and unpacked: $deb"
