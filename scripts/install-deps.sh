#!/usr/bin/env bash
# Installs the Debian packages the game needs, only those missing.
#   scripts/install-deps.sh run      what building and playing need
#   scripts/install-deps.sh web      what building and serving the web page need (`make web`, `make serve`)
#   scripts/install-deps.sh package  what building and playing need, plus what making the Debian package needs
#   scripts/install-deps.sh board    what building and playing need, plus the board's libraries and PostgreSQL
#   scripts/install-deps.sh test     all of that, plus what the tests need (a virtual X server, key
#                                    sender, tmux, Chromium for the page, the validators of the desktop
#                                    entries, lintian, hardening-check (devscripts) and piuparts
#                                    for the package, libtcod, the peer renderer the benchmarks
#                                    measure ours against, sshd and ssh for the game over SSH (the
#                                    test runs an sshd of its own on 127.0.0.1), ...)
set -euo pipefail

run_packages=(build-essential cmake pkg-config libsfml-dev libopenal-dev libfreetype-dev libgl-dev libx11-dev libxext-dev libncurses-dev
  fonts-dejavu-core nlohmann-json3-dev)
package_packages=(dpkg-dev file)
test_packages=(googletest libgtest-dev libbenchmark-dev xvfb xdotool openbox tmux x11-utils x11-apps clang libclang-rt-14-dev clang-format cppcheck
  desktop-file-utils appstream man-db bsdextrautils openssh-server lintian devscripts piuparts)
# Emscripten's JavaScript optimizer needs Debian's acorn (node-acorn); the page is served by python3.
# Emscripten comes with its system libraries built, so the first `make web` needs no network;
# opus-tools compresses the sounds for the page, and fonttools cuts its font down to its characters.
web_packages=(cmake make emscripten node-acorn nodejs python3 fonts-dejavu-core opus-tools fonttools)
# The page's tests drive Debian's Chromium with Playwright, which npm installs from the lock file.
web_test_packages=(chromium)
# A machine whose Node.js comes with its own npm has no room for Debian's.
command -v npm >/dev/null 2>&1 || web_test_packages+=(npm)

# libtcod, the peer renderer of `make bench`; test builds build the benchmarks too. The game never
# links it.
bench_packages=(libtcod-dev)

# The board (`make board`, server/): HTTP, JSON, its two stores, and the PostgreSQL server its tests start.
board_packages=(libcpp-httplib-dev nlohmann-json3-dev libsqlite3-dev libpqxx-dev postgresql)

case "${1:-run}" in
  run) wanted=("${run_packages[@]}") ;;
  web) wanted=("${web_packages[@]}") ;;
  package) wanted=("${run_packages[@]}" "${package_packages[@]}") ;;
  board) wanted=("${run_packages[@]}" "${board_packages[@]}") ;;
  *) wanted=("${run_packages[@]}" "${package_packages[@]}" "${test_packages[@]}" "${web_packages[@]}" "${web_test_packages[@]}"
    "${bench_packages[@]}" "${board_packages[@]}") ;;
esac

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
