#!/usr/bin/env bash
# Installs the Debian packages the game needs, only those missing.
#   scripts/install-deps.sh run    what building and playing need
#   scripts/install-deps.sh test   that, plus what the tests and benchmarks need (a virtual X server,
#                                  key sender, the peer renderer the benchmarks measure ours against, ...)
set -euo pipefail

run_packages=(build-essential cmake pkg-config libsfml-dev libx11-dev fonts-dejavu-core)
test_packages=(googletest libgtest-dev libbenchmark-dev xvfb xdotool openbox x11-utils x11-apps clang libclang-rt-14-dev clang-format cppcheck)
# libtcod, the peer renderer of `make bench`; test builds build the benchmarks too. The game never
# links it.
bench_packages=(libtcod-dev)

wanted=("${run_packages[@]}")
if [ "${1:-run}" != run ]; then wanted+=("${test_packages[@]}" "${bench_packages[@]}"); fi

missing=()
for package in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
elif command -v sudo >/dev/null 2>&1; then
  sudo apt-get update -qq
  sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
else
  echo "Please install the missing packages first:" >&2
  echo "  apt-get install ${missing[*]}" >&2
  exit 1
fi
