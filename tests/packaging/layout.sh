# shellcheck shell=bash
# The files an installed Delvix has under its prefix, one a line, sorted; sourced by the install
# and package checks.
#   expected_files SOURCE_DIR
expected_files() {
  local source=$1
  {
    printf '%s\n' bin/delvix lib/delvix/delvix share/delvix/run/df-font.ttf \
      share/applications/delvix.desktop share/metainfo/delvix.metainfo.xml share/man/man6/delvix.6 \
      share/doc/delvix/README.md
    for size in 32 64 128 256; do echo "share/icons/hicolor/${size}x${size}/apps/delvix.png"; done
    (cd "$source/assets" && find . -type f | sed 's|^\./|share/delvix/assets/|')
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
