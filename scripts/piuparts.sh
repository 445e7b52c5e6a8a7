#!/usr/bin/env bash
# piuparts on the package `make package` made: installed into a fresh chroot of this machine's
# Debian release, removed and purged, with nothing of it left behind. Given the package of an
# earlier release, the chroot first installs that one from a local repository and the new one is
# tested as its upgrade too.
#   scripts/piuparts.sh PACKAGE_DIR [PREVIOUS.deb]
set -euo pipefail
package_dir=$1 previous=${2:-}
fail() {
  echo "piuparts: $*" >&2
  exit 1
}
[ "$(id -u)" -eq 0 ] || fail "piuparts makes its chroot as root: run it with sudo"
command -v piuparts >/dev/null || fail "piuparts is not installed (make test installs it)"
mapfile -t debs < <(ls "$package_dir"/delvix_*_"$(dpkg --print-architecture)".deb 2>/dev/null)
[ ${#debs[@]} -eq 1 ] || fail "expected one package in $package_dir, found ${#debs[@]}"
deb=$(realpath "${debs[0]}")
release=$(. /etc/os-release && echo "$VERSION_CODENAME")
# The mirror this machine's apt uses.
mirror=$(apt-get indextargets --format '$(REPO_URI)' 'Created-By: Packages' 2>/dev/null |
  grep -v security | head -n 1)
mirror=${mirror:-http://deb.debian.org/debian/}

work=$(mktemp -d "${TMPDIR:-/tmp}/delvix-piuparts.XXXXXX")
trap 'rm -rf -- "$work"' EXIT
options=(--distribution "$release" --mirror "$mirror main" --warn-on-leftovers-after-purge
  --log-file "$package_dir/piuparts.log")
if [ -n "$previous" ]; then
  # The earlier release in a repository of its own, which the chroot's apt installs first.
  mkdir -p "$work/repo"
  cp -- "$previous" "$work/repo/"
  (cd "$work/repo" && dpkg-scanpackages --multiversion . /dev/null >Packages 2>/dev/null)
  options+=(--bindmount "$work/repo" --extra-repo "deb [trusted=yes] file://$work/repo ./")
else
  echo "piuparts: no PREVIOUS_DEB given, so the upgrade from an earlier release is not tried"
fi
piuparts "${options[@]}" "$deb"
echo "piuparts passed: $deb (log: $package_dir/piuparts.log)"
