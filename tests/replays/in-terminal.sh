#!/bin/sh
# Runs a command in a real terminal of its own (a private tmux server, 80 x 24 cells, no status
# line) and waits for it to end. Its standard output and error come back as this script's (they
# are files inside, so the game writes its end lines at once) and its exit status as this one's.
#   tests/replays/in-terminal.sh <scratch dir> <command> [<argument> ...]
set -u
dir=${1:?usage: in-terminal.sh <scratch dir> <command> [<argument> ...]}
shift
mkdir -p "$dir"
# A server of this script's own; its socket goes under /tmp/tmux-<uid>/, where a path in a deep
# build folder could not be too long.
server="delvix-replay-$$"
rm -f "$dir/status"
printf 'set -g status off\nset -g default-terminal screen\n' >"$dir/tmux.conf"

# The command as one line for the pane's shell, every word quoted.
command=""
for word in "$@"; do
  command="$command '$(printf '%s' "$word" | sed "s/'/'\\\\''/g")'"
done
tmux -L "$server" -f "$dir/tmux.conf" new-session -d -x 80 -y 24 \
  "$command >'$dir/stdout' 2>'$dir/stderr'; echo \$? >'$dir/status.new'; mv '$dir/status.new' '$dir/status'" ||
  exit 125

# Four minutes at most, as the replay tests allow.
waited=0
while [ ! -e "$dir/status" ] && [ $waited -lt 2400 ]; do
  sleep 0.1
  waited=$((waited + 1))
done
tmux -L "$server" kill-server 2>/dev/null
cat "$dir/stdout" 2>/dev/null
cat "$dir/stderr" >&2 2>/dev/null
[ -e "$dir/status" ] || { echo "in-terminal.sh: the command did not end" >&2; exit 124; }
exit "$(cat "$dir/status")"
