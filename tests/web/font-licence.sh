#!/usr/bin/env bash
# Every copy of the font the page ships has the font's own licence beside it, and there is one.
#   font-licence.sh WEB_DIR
set -euo pipefail
mapfile -t fonts < <(find "$1" -name '*.ttf')
[ ${#fonts[@]} -gt 0 ] || { echo "FAIL: the page ships no font in $1" >&2; exit 1; }
for font in "${fonts[@]}"; do
  grep -q 'Bitstream Vera' "${font%.ttf}-LICENSE.txt" 2>/dev/null || { echo "FAIL: no licence beside $font" >&2; exit 1; }
done
echo "licensed: ${fonts[*]}"
