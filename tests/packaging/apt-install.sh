#!/usr/bin/env bash
# Installs the package for real with apt-get, plays it once as a new player would, removes it and
# checks nothing of it is left. Only on a throwaway CI machine, as root: anywhere else it is
# skipped (status 77), and it never touches a Delvix installed before.
#   apt-install.sh PACKAGE_DIR VERSION REPLAY.rec OUT_DIR
set -euo pipefail
deb="$1/delvix_${2}_$(dpkg --print-architecture).deb" recording=$3 out=$4
if [ "${CI:-}" != true ] || [ "$(id -u)" -ne 0 ]; then
  echo "skipped: installs system-wide only as root on CI (CI=true)"
  exit 77
fi
if dpkg-query -W -f='${Status}' delvix 2>/dev/null | grep -q "install ok installed"; then
  echo "skipped: a Delvix package is installed already; it is left alone"
  exit 77
fi
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
[ -f "$deb" ] || fail "no package $deb"
apt() { DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -y -q "$@"; }

rm -rf -- "$out"
mkdir -p -- "$out/home/.config/delvix" "$out/elsewhere"
# Whatever happens below, the package does not stay.
trap 'dpkg-query -W delvix >/dev/null 2>&1 && apt remove delvix >/dev/null 2>&1' EXIT
apt install "$(realpath "$deb")" >"$out/apt-install.log" 2>&1 || { cat "$out/apt-install.log" >&2; fail "apt-get install failed"; }
mapfile -t owned < <(dpkg-query -L delvix)
[ -f /usr/share/applications/delvix.desktop ] || fail "no menu entry"
[ "$(PATH=/usr/games:$PATH command -v delvix)" = /usr/games/delvix ] || fail "delvix is not in /usr/games"

# A new player's first run: the recorded run plays headless from the player's settings.
cp -- "$recording" "$out/home/.config/delvix/play.rec"
printf 'display = headless\nframe_time = 0\nreplay_file = play.rec\n' >"$out/home/.config/delvix/df-config.txt"
(cd "$out/elsewhere" && env -u XDG_STATE_HOME -u XDG_CONFIG_HOME -u DRAGONFLY_LOG -u DRAGONFLY_CONFIG \
  HOME="$out/home" ALSOFT_DRIVERS=null /usr/games/delvix) >"$out/stdout.txt" 2>"$out/stderr.txt" || fail "the game ended with status $?"
grep -q "finished after" "$out/home/.local/state/delvix/dragonfly.log" || fail "the replay did not play to its end"

apt remove delvix >"$out/apt-remove.log" 2>&1 || { cat "$out/apt-remove.log" >&2; fail "apt-get remove failed"; }
dpkg-query -W -f='${Status}' delvix 2>/dev/null | grep -q "install ok installed" && fail "still installed"
for path in "${owned[@]}"; do
  # Folders shared with other packages stay; ours, and every file, go.
  if [ -e "$path" ] || [ -L "$path" ]; then
    [ -d "$path" ] && [ "$path" != /usr/share/games/delvix ] && [ "$path" != /usr/libexec/delvix ] && [ "$path" != /usr/share/doc/delvix ] && continue
    fail "$path is left after removal"
  fi
done
echo "installed, played and removed: $deb"
