#!/usr/bin/env bash
# The desktop entry, the software-centre entry and the manual page of an installed tree, through
# the validators Debian ships; the entries must point at what is installed.
#   validate.sh PREFIX VERSION SOURCE_DIR
set -euo pipefail
prefix=$1 version=$2 source=$3
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

desktop="$prefix/share/applications/delvix.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate found faults in $desktop"
command=$(sed -n '/^\[Desktop Entry\]/,/^\[/s/^Exec=//p' "$desktop")
[ -x "$prefix/games/$command" ] || fail "the menu entry runs '$command', which is not in $prefix/games"
grep -qx 'StartupWMClass=Delvix' "$desktop" || fail "the menu entry does not name the window's class Delvix"
grep -qx 'Exec=x-terminal-emulator -e env DRAGONFLY_DISPLAY=terminal delvix' "$desktop" ||
  fail "the menu entry has no action that plays in a terminal"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$prefix/share/icons/hicolor/256x256/apps/$icon.png" ] || fail "the menu entry's icon '$icon' is not installed"

metainfo="$prefix/share/metainfo/org.delvix.delvix.metainfo.xml"
# The whole tree, as a distribution's software centre reads it: the metainfo file with the menu
# entry and icon it names.
appstreamcli validate-tree --pedantic --no-net "$prefix" || fail "appstreamcli found faults in the tree $prefix"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo's newest release is not $version"
for element in '<project_license>MIT</project_license>' '<metadata_license>MIT</metadata_license>' \
  '<content_rating type="oars-1.1"/>' '<developer id="org.delvix">'; do
  grep -qF "$element" "$metainfo" || fail "the metainfo lacks $element"
done
# Every release of NEWS is listed, with its date.
while read -r release date; do
  grep -qF "<release version=\"$release\" date=\"$date\">" "$metainfo" || fail "the metainfo lacks release $release of $date"
done < <(sed -n 's/^Delvix \([0-9.]*\) (\([0-9-]*\))$/\1 \2/p' "$source/NEWS")
grep -q '<launchable type="desktop-id">delvix.desktop</launchable>' "$metainfo" || fail "the metainfo launches no delvix.desktop"

manual="$prefix/share/man/man6/delvix.6"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$manual" 2>&1 >/dev/null) || fail "man cannot show $manual"
[ -z "$warnings" ] || fail "man warns about $manual: $warnings"
page=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$manual" 2>/dev/null | col -b)
for section in KEYS RULES SETTINGS FILES "Delvix $version"; do
  grep -q "$section" <<<"$page" || fail "the manual page lacks '$section'"
done
echo "valid: $desktop, $metainfo, $manual"
