# shellcheck shell=bash
# The files an installed Delvix has under its prefix, one a line, sorted; sourced by the install
# and package checks.
#   expected_files SOURCE_DIR
expected_files() {
  local source=$1
  {
    printf '%s\n' games/delvix libexec/delvix/delvix libexec/delvix/alsoft.conf share/games/delvix/run/df-font.ttf \
      share/games/delvix/run/df-defaults.cfg share/applications/delvix.desktop \
      share/metainfo/org.delvix.delvix.metainfo.xml share/man/man6/delvix.6 share/doc/delvix/README.md \
      share/doc/delvix/changelog share/doc/delvix/copyright share/lintian/overrides/delvix
    for size in 32 64 128 256; do echo "share/icons/hicolor/${size}x${size}/apps/delvix.png"; done
    (cd "$source/assets" && find . -type f | sed 's|^\./|share/games/delvix/assets/|')
  } | LC_ALL=C sort
}

# The files (and links) under a folder, relative to it, sorted.
files_under() {
  (cd "$1" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
