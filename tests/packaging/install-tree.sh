#!/usr/bin/env bash
# Installs the build into a fresh prefix, as `cmake --install` and `make install` do, and checks
# the layout; once more with DESTDIR, which must hold the same tree under the prefix and nothing
# else.
#   install-tree.sh BUILD_DIR SOURCE_DIR OUT_DIR     (the tree lands in OUT_DIR/prefix)
set -euo pipefail
build=$1 source=$2 out=$3
. "$source/tests/packaging/layout.sh"

rm -rf -- "$out"
mkdir -p -- "$out"
cmake --install "$build" --prefix "$out/prefix" >"$out/install.log"
DESTDIR="$out/dest" cmake --install "$build" --prefix /opt/delvix >"$out/install-destdir.log"

expected=$(expected_files "$source")
diff <(echo "$expected") <(files_under "$out/prefix") || fail "the installed files differ from the layout (< expected, > installed)"
diff <(echo "$expected") <(files_under "$out/dest/opt/delvix") || fail "DESTDIR holds other files"
[ "$(ls -A "$out/dest")" = opt ] || fail "DESTDIR holds more than the prefix: $(ls -A "$out/dest")"

for program in games/delvix libexec/delvix/delvix; do
  [ -x "$out/prefix/$program" ] || fail "$program is not executable"
done
# Outside /usr the system's font lies outside the prefix: linked by its absolute path.
font=$(readlink "$out/prefix/share/games/delvix/run/df-font.ttf")
[ -f "$font" ] || fail "the run folder's font links to '$font', which is not there"
echo "installed and checked: $out/prefix"
