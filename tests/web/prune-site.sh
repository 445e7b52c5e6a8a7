#!/usr/bin/env bash
# The build's pruning of the page's folder: every file an earlier build left there that this one does
# not write goes, with the folders it leaves empty; what the build writes stays, and nothing outside
# the folder is touched, through a link or otherwise.
#   prune-site.sh CMAKE PRUNE_SCRIPT
set -euo pipefail
cmake=$1
script=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
site=$work/site
mkdir -p "$site" "$work/outside/folder"
touch "$work/outside/file" "$work/outside/folder/inside"

# Each entry: what it is, its path in the folder, and whether the build still writes it.
entries=(
  "file index.html kept"
  "file delvix-page.js kept"
  "file page.js stale"
  "file files.json stale"
  "file .hidden stale"
  "file assets/CoinSound.opus kept"
  "file assets/Dropped.opus stale"
  "file old/deep/left.txt stale"
  "link-file run/df-font.ttf kept"
  "link-file run/old-font.ttf stale"
  "link-folder shared stale"
)
: > "$work/keep.txt"
for entry in "${entries[@]}"; do
  read -r kind name state <<< "$entry"
  mkdir -p "$(dirname "$site/$name")"
  case $kind in
    file) echo "$name" > "$site/$name" ;;
    link-file) ln -s "$work/outside/file" "$site/$name" ;;
    link-folder) ln -s "$work/outside/folder" "$site/$name" ;;
  esac
  [ "$state" = kept ] && echo "$name" >> "$work/keep.txt"
done

"$cmake" -DSITE="$site" -DKEEP="$work/keep.txt" -P "$script" > /dev/null

failed=0
for entry in "${entries[@]}"; do
  read -r kind name state <<< "$entry"
  if [ "$state" = kept ] && [ ! -L "$site/$name" ] && [ ! -f "$site/$name" ]; then
    echo "FAIL: $name ($kind) is written by the build but was removed" >&2
    failed=1
  elif [ "$state" = stale ] && { [ -L "$site/$name" ] || [ -e "$site/$name" ]; }; then
    echo "FAIL: $name ($kind) is no longer written by the build but was left" >&2
    failed=1
  fi
done
[ ! -e "$site/old" ] || { echo "FAIL: the emptied folder old/ was left" >&2; failed=1; }
[ -d "$site/assets" ] || { echo "FAIL: assets/, which holds a kept file, was removed" >&2; failed=1; }
for outside in file folder/inside; do
  [ -f "$work/outside/$outside" ] || { echo "FAIL: $outside outside the folder was removed" >&2; failed=1; }
done
[ $failed = 0 ] && echo "pruned: ${#entries[@]} entries as the build writes them"
exit $failed
