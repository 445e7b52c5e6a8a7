#!/usr/bin/env bash
# Runs a command with DISPLAY naming a virtual X server of its own, and stops the server when the
# command ends. Exits with 77 (a skipped test to ctest) when Xvfb is not installed.
#   scripts/with-xvfb.sh <command> [arguments...]
set -u

if ! command -v Xvfb >/dev/null 2>&1; then
  echo "Xvfb is not installed; skipping $1" >&2
  exit 77
fi

display_file=$(mktemp)
# Xvfb picks a free display itself and writes its number once it is ready, so runs side by side
# never fight over one.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$display_file" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$display_file"' EXIT

for _ in $(seq 200); do
  grep -q . "$display_file" && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
number=$(head -n 1 "$display_file")
if [ -z "$number" ]; then
  echo "Xvfb did not report a display" >&2
  exit 1
fi

DISPLAY=":$number" "$@"
