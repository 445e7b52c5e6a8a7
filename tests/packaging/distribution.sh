#!/usr/bin/env bash
# The package as a distribution takes it: made twice as `make package` makes it (Debian's build
# flags), from copies of the source in two different folders, the two packages must be the same to
# the byte; lintian, at its most pedantic, may report nothing but the package's own overrides, each
# justified by a comment; and hardening-check must find every hardening feature in both programs.
# Skipped (77) where lintian or hardening-check is not installed (make test installs both).
#   distribution.sh SOURCE_DIR VERSION OUT_DIR
set -euo pipefail
source=$1 version=$2 out=$3
. "$source/tests/packaging/layout.sh"
for tool in lintian hardening-check cpack; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
jobs=${JOBS:-2}

# The source's own files, NUL-separated: without its builds and the tests' npm packages.
source_files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard | grep -zv '^tests/web/node_modules/'
  else
    find . \( -path './build*' -o -path ./tests/web/node_modules -o -path ./.git \) -prune -o -type f -print0
  fi
}

rm -rf -- "$out"
mkdir -p -- "$out"
arch=$(dpkg --print-architecture)
# The same source in two folders of different names and depths, each with its build inside.
for place in first somewhere/else/second; do
  mkdir -p "$out/$place/src"
  (cd "$source" && source_files | xargs -0 cp --parents -t "$out/$place/src")
  build="$out/$place/src/build-package"
  log="$out/$place/build.log"
  {
    cmake -S "$out/$place/src" -B "$build" -DDELVIX_DEB_BUILDFLAGS=ON -DDELVIX_TESTS=OFF &&
      cmake --build "$build" -j "$jobs" --target delvix_installed &&
      (cd "$build" && cpack -G DEB)
  } >"$log" 2>&1 || { tail -40 "$log" >&2; fail "the package build in $place failed"; }
  cp -- "$build/delvix_${version}_${arch}.deb" "$out/$place.deb"
done
first="$out/first.deb" second="$out/somewhere/else/second.deb"

# Reproducible: the same files with the same bytes, modes and owners, in both packages.
unpack() {
  mkdir -p "$2/control" "$2/data"
  dpkg-deb --control "$1" "$2/control"
  dpkg-deb --extract "$1" "$2/data"
  # The listing without the dates (fields 4 and 5).
  dpkg-deb --contents "$1" | awk '{$4 = ""; $5 = ""; print}' >"$2/listing.txt"
}
unpack "$first" "$out/unpacked/first"
unpack "$second" "$out/unpacked/second"
diff -r --no-dereference "$out/unpacked/first" "$out/unpacked/second" ||
  fail "the packages built in two folders differ (beyond dpkg-deb's dates)"
# Its files dated at the release's day, the two are the same to the byte.
cmp -s "$first" "$second" || fail "the packages built in two folders hold the same files but differ in their bytes"
if grep -rqF -e "$out/first" -e "$out/somewhere" "$out/unpacked/first/data"; then
  fail "the package holds the folder it was built in: $(grep -rlF -e "$out/first" "$out/unpacked/first/data")"
fi

# Hardened as Debian's packages are, both programs: PIE, stack protector, FORTIFY, read-only
# relocations and immediate binding. Not control-flow protection, which Debian 12 does not build
# its packages for: the C library's start files every program is linked with lack its marks.
root="$out/unpacked/first/data"
hardening-check --nocfprotection "$root/usr/games/delvix" "$root/usr/libexec/delvix/delvix" >"$out/hardening.txt" 2>&1 ||
  { cat "$out/hardening.txt" >&2; fail "hardening-check found a feature missing"; }

# Lintian finds nothing, and every override it applies is one the package explains.
lintian -EvIL +pedantic --show-overrides "$first" >"$out/lintian.txt" 2>"$out/lintian-errors.txt" ||
  { cat "$out/lintian.txt" "$out/lintian-errors.txt" >&2; fail "lintian failed"; }
overrides="$root/usr/share/lintian/overrides/delvix"
# Lintian shows each applied override's tag (O:) after its comment (N:, wrapped anew); nothing
# else may be there.
others=$(grep -v -e '^O: ' -e '^N: ' "$out/lintian.txt" || true)
[ -z "$others" ] || fail "lintian reports: $others"
words() { tr -s ' \n' '  ' | sed 's/^ //; s/ $//'; }
shown=$(sed -n 's/^N: //p' "$out/lintian.txt" | words)
written=$(sed -n 's/^# *//p' "$overrides" | words)
[ "$shown" = "$written" ] || fail "lintian reports notes that are not the overrides' comments: $shown"
# Each override line follows a comment saying why.
awk '/^#/ {explained = 1; next} /^[^#[:space:]]/ {if (!explained) {print; bad = 1} explained = 0} END {exit bad}' \
  "$overrides" >"$out/unexplained-overrides.txt" ||
  fail "overrides without a comment: $(cat "$out/unexplained-overrides.txt")"
grep -q '^O: ' "$out/lintian.txt" || fail "lintian applied none of the package's overrides: $(cat "$overrides")"
echo "reproducible, hardened and lintian-clean: $first"
