#!/usr/bin/env bash
# Records the replays again from their plans: tests/replays/record.sh [NAME...] (all without names).
# Each NAME.plan gives NAME.rec, the recording, and NAME.out, what the game printed meanwhile.
# Only for a change of behaviour that is meant, committed together with that change.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${BUILD_DIR:-$here/../../build}"
cmake -S "$here/../.." -B "$build" >/dev/null
cmake --build "$build" -j 2 --target delvix_record >/dev/null

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for plan in "$here"/*.plan; do names+=("$(basename "$plan" .plan)"); done
fi
for name in "${names[@]}"; do
  # The game finds its assets from the build directory, as when it is played.
  (cd "$build" && ./delvix_record "$here/$name.plan" "$here/$name.rec" >"$here/$name.out")
done
