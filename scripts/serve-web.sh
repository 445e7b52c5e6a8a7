#!/usr/bin/env bash
# Serves the page's site folder (what `make web` writes into <web build dir>/site) on this machine
# only and prints its address: nothing of the build beside it, no folder listings, and the page's
# code and font gzipped for the browsers that accept it.
#   scripts/serve-web.sh [<site folder>]     (PORT=8000 by default; PORT=0 takes a free one)
set -euo pipefail
dir=${1:-build-web/site}
port=${PORT:-8000}
if [ ! -f "$dir/index.html" ]; then
  echo "No page in $dir: run 'make web' first." >&2
  exit 1
fi
if [ "$port" != 0 ]; then echo "Delvix is at http://127.0.0.1:$port/ (Ctrl+C stops the server)"; fi
exec python3 -u "$(dirname "$0")/serve-site.py" "$dir" "$port"
