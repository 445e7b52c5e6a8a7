#!/usr/bin/env bash
# Serves the web build on this machine only and prints its address:
#   scripts/serve-web.sh [<web build dir>]     (PORT=8000 by default; PORT=0 takes a free one)
set -euo pipefail
dir=${1:-build-web}
port=${PORT:-8000}
if [ ! -f "$dir/index.html" ] || [ ! -f "$dir/delvix.wasm" ]; then
  echo "No web build in $dir: run 'make web' first." >&2
  exit 1
fi
if [ "$port" != 0 ]; then echo "Delvix is at http://127.0.0.1:$port/ (Ctrl+C stops the server)"; fi
# -u: the server's own line, naming the port, is printed at once (the tests read it).
exec python3 -u -m http.server --bind 127.0.0.1 --directory "$dir" "$port"
