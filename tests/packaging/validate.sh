#!/usr/bin/env bash
# The desktop entry, the software-centre entry and the manual page of an installed tree, through
# the validators Debian ships; the entries must point at what is installed.
#   validate.sh PREFIX VERSION
set -euo pipefail
prefix=$1 version=$2
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

desktop="$prefix/share/applications/delvix.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate found faults in $desktop"
command=$(sed -n 's/^Exec=//p' "$desktop")
[ -x "$prefix/bin/$command" ] || fail "the menu entry runs '$command', which is not in $prefix/bin"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$prefix/share/icons/hicolor/256x256/apps/$icon.png" ] || fail "the menu entry's icon '$icon' is not installed"

metainfo="$prefix/share/metainfo/delvix.metainfo.xml"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli found faults in $metainfo"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo's release is not $version"
grep -q '<launchable type="desktop-id">delvix.desktop</launchable>' "$metainfo" || fail "the metainfo launches no delvix.desktop"

manual="$prefix/share/man/man6/delvix.6"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$manual" 2>&1 >/dev/null) || fail "man cannot show $manual"
[ -z "$warnings" ] || fail "man warns about $manual: $warnings"
page=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$manual" 2>/dev/null | col -b)
for section in KEYS RULES SETTINGS FILES "Delvix $version"; do
  grep -q "$section" <<<"$page" || fail "the manual page lacks '$section'"
done
echo "valid: $desktop, $metainfo, $manual"
