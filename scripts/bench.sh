#!/usr/bin/env bash
# Runs every benchmark program of a build, one after another, prints one table of the results
# against their targets and writes them all to a JSON file. The window benchmarks need DISPLAY
# (`make bench` runs this under scripts/with-xvfb.sh). A missed target is reported, never an error;
# the exit status is 1 only when a program fails or a result is missing.
#   scripts/bench.sh [--smoke] <build dir> <results.json>
# --smoke runs each program for a moment only, to see that they all work.
set -u

smoke=()
if [ "${1:-}" = --smoke ]; then
  smoke=(--smoke)
  shift
fi
build_dir=$(cd "${1:?usage: bench.sh [--smoke] <build dir> <results.json>}" && pwd)
json_file=${2:?usage: bench.sh [--smoke] <build dir> <results.json>}
scripts_dir=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$(dirname "$json_file")"
json_file=$(cd "$(dirname "$json_file")" && pwd)/$(basename "$json_file")

# The programs in running order, each with its arguments. Headless ones first: the window ones
# start processes and X clients that could leave the machine busy for a moment.
programs=(
  "bench_machine"
  "bench_game_frame"
  "bench_memory"
  "bench_render"
  "bench_pacing"
  "bench_process ./delvix"
  "bench_screenshot"
  "bench_rss_floor"
  "bench_terminal ./delvix"
)
# The board's, built where its libraries are: a real server on loopback and a load generator.
[ -x "$build_dir/bench_board" ] && programs+=("bench_board ./server/delvix-board ./delvix_record")
# The peer benchmark, built only where libtcod is installed, runs right after ours, so both see
# the machine as alike as two programs can.
if [ -x "$build_dir/bench_peer_tcod" ]; then
  with_peer=()
  for entry in "${programs[@]}"; do
    with_peer+=("$entry")
    [ "$entry" = bench_render ] && with_peer+=("bench_peer_tcod")
  done
  programs=("${with_peer[@]}")
fi

# Table rows: key | what it is | unit | target (an awk condition on v, empty for none) | target text
rows=(
  "frame_ns_headless|game frame, headless, frame time 0|ns|v < 20000|< 20000"
  "levelgen_us|level generation|us||"
)
# The window's figures, on all cores and again confined to two (keys ending _2c).
for cores in "" _2c; do
  on=""
  [ -n "$cores" ] && on=", 2 cores"
  rows+=(
    "render_empty_ms$cores|empty frame (whole window cleared and shown)$on|ms||"
    "render_full_ms$cores|full screen, every cell changes, ours$on|ms||"
    "render_full_gl_ms$cores|  drawn by the GL, none laid by the window$on|ms||"
    "render_full_turns_ms$cores|  in turns with libtcod's, median$on|ms||"
    "render_full_baseline_ms$cores|full screen, one sf::Text per cell$on|ms||"
    "render_full_ratio$cores|full screen, baseline / ours$on|x|v >= 8|>= 8"
    "render_full_over_empty$cores|full screen, ours / empty frame$on|x|v <= 2.5|<= 2.5"
    "render_full_overdrawn_ms$cores|full screen drawn twice over, ours$on|ms||"
    "render_overdrawn_over_full$cores|full screen drawn twice over / once, ours$on|x|v <= 2|<= 2"
    "render_one_ms$cores|full screen, one cell changed, ours$on|ms||"
    "render_one_gl_ms$cores|  drawn by the GL, none laid by the window$on|ms||"
    "render_one_over_empty$cores|one cell changed, ours / empty frame$on|x|v <= 0.5|<= 0.5"
    "render_game_ms$cores|game frames in a row, ours$on|ms||"
    "render_game_over_empty$cores|game frame, ours / empty frame$on|x|v <= 0.6|<= 0.6"
    "render_still_ms$cores|full screen, nothing changed, ours$on|ms||"
    "draw_calls_grid$cores|draw calls, full screen, ours$on|calls|v <= 1|<= 1"
    "draw_calls_one$cores|draw calls, one cell changed, ours$on|calls|v <= 2|<= 2"
    "draw_calls_grid_gl$cores|draw calls, full screen, by the GL$on|calls|v <= 1|<= 1"
    "draw_calls_one_gl$cores|draw calls, one cell changed, by the GL$on|calls|v <= 2|<= 2"
    "draw_calls_game$cores|draw calls, game frame (most), ours$on|calls|v <= 2|<= 2"
  )
done
rows+=(
  "pacing_mean_ms|frame period, mean of 600|ms|v >= 32.95 && v <= 33.05|33.0 +- 0.05"
  "pacing_p99_dev_ms|frame period, 99th percentile deviation|ms|v <= 1|<= 1"
  "pacing_drift_ms|drift over 600 frames|ms|v >= -5 && v <= 5|+- 5"
  "cpu_title_pct|CPU on the title screen|% core|v < 1.5|< 1.5"
  "cpu_run_pct|CPU standing still in a run|% core|v < 0.8|< 0.8"
  "cpu_title_noskip_pct|CPU on the title screen, every frame drawn|% core||"
  "cpu_run_noskip_pct|CPU standing still, every frame drawn|% core||"
  "startup_ms|exec to first frame shown|ms|v < 250|< 250"
  "quit_ms|Q on the title screen to exit|ms||"
  "rss_mb|peak resident size, window and assets|MB||"
  "rss_floor_base_mb|  a bare SFML window, its font, a text and a sound playing|MB||"
  "rss_floor_mb|  the game's peak over that floor|MB|v < 6|< 6"
  "rss_anon_mb|  of it the process's own memory|MB||"
  "rss_gl_driver_mb|  of it the software OpenGL's code|MB||"
  "rss_growth_mb|resident growth over 100 levels|MB|v <= 1|<= 1"
  "screenshot_ms|F12 on the game thread, 1024 x 768|ms|v < 33|< 33"
  "screenshot_4k_ms|F12 on the game thread, 3840 x 2160|ms|v < 33|< 33"
  "term_bytes_first|terminal: bytes for the first frame|bytes||"
  "term_bytes_naive_full|terminal: a naive full repaint of it|bytes||"
  "term_bytes_move|terminal: bytes for a move (median)|bytes||"
  "term_bytes_still|terminal: bytes standing still (median)|bytes|v == 0|0"
  "term_bytes_title|terminal: bytes a title frame (mean)|bytes||"
  "cpu_term_run_pct|CPU standing still in a run, terminal|% core|v < 0.5|< 0.5"
  "board_verify_ms|board: verifying a one-minute run (median)|ms||"
  "board_replay_ms|  replaying it headless in the game's own process|ms||"
  "board_verify_over_replay|  verifying / replaying|x|v < 5|< 5"
  "board_runs_per_s|board: runs verified a second, every slot busy, SQLite|runs/s||"
  "board_p99_ms|  99th percentile of their answers|ms||"
  "board_runs_per_s_postgres|board: the same on PostgreSQL|runs/s||"
  "board_p99_ms_postgres|  99th percentile of their answers|ms||"
  "board_lost_at_twice_slots|board: runs lost at twice the slots (503, retried)|runs|v == 0|0"
  "board_retried_at_twice_slots|  503s retried at twice the slots|runs||"
  "board_get_per_s|board: board pages a second|pages/s||"
  "cores|cores' worth of work done at once|cores||"
  "cpus_listed|processors the machine lists|cpus||"
  "web_first_kb|web page: bytes on the wire before its first frame|KiB|v < 600|< 600"
  "web_total_kb|web page: bytes on the wire, the whole page|KiB||"
  "web_first_frame_ms|web page: load to first frame, headless Chromium|ms|v < 120|< 120"
  "web_frame_full_ms|web page: full screen drawn|ms||"
  "peer_rot_full_ms|  rot.js, the same full screen|ms||"
  "peer_rot_full_ratio|  rot.js / ours|x|v > 1|> 1"
  "web_frame_game_ms|web page: game frame drawn|ms||"
  "peer_rot_game_ms|  rot.js, the same game frame|ms||"
  "peer_rot_game_ratio|  rot.js / ours|x|v > 1|> 1"
  "web_pacing_mean_ms|web page: frame period, mean of 600|ms|v >= 32.9 && v <= 33.1|33.0 +- 0.1"
)

declare -A results
failed=()
# Appended to every key measured while it is set: _2c for the runs confined to two cores.
key_suffix=""
# Runs one benchmark, named `name`, as the command after it (in the build directory), keeping its
# RESULT lines and its standard error in <build dir>/<name>.log.
measure() {
  local name=$1
  shift
  local log="$build_dir/$name$key_suffix.log"
  echo "running $name ..." >&2
  local output status
  output=$(cd "$build_dir" && "$@" "${smoke[@]}" 2>"$log")
  status=$?
  while read -r tag key value; do
    [ "$tag" = RESULT ] && results[$key$key_suffix]=$value
  done <<<"$output"
  if [ $status -ne 0 ]; then
    failed+=("$name$key_suffix")
    echo "$name failed (status $status); the end of $log:" >&2
    tail -n 5 "$log" >&2
  fi
}

for entry in "${programs[@]}"; do
  read -r -a command <<<"$entry"
  measure "${command[0]}" "./${command[0]}" "${command[@]:1}"
done

# The window's cases and the peer's again on two cores, as a small machine has them: the process
# confined to two processors and the software OpenGL told to rasterise on two threads.
confined=(bench_render)
[ -x "$build_dir/bench_peer_tcod" ] && confined+=(bench_peer_tcod)
# The processors this script may run on, one a line, from its affinity list ("0-3,8").
allowed_cpus() {
  taskset -pc $$ 2>/dev/null | sed 's/.*: //' | tr ',' '\n' |
    awk -F- '{ last = NF > 1 ? $2 : $1; for (cpu = $1; cpu <= last; ++cpu) print cpu }'
}
# Two of them, "a,b": the two that were idlest over the last second. On a shared machine the
# others' work lands on some processors more than on others, and a run confined to two busy ones
# measures their load as much as our frames; the first two when the kernel's counts are not there.
idlest_two() {
  local allowed before after
  allowed=$(allowed_cpus | paste -sd' ')
  before=$(grep '^cpu[0-9]' /proc/stat 2>/dev/null)
  sleep 1
  after=$(grep '^cpu[0-9]' /proc/stat 2>/dev/null)
  if [ -z "$before" ] || [ -z "$after" ]; then
    allowed_cpus | head -n 2 | paste -sd,
    return
  fi
  # Per processor: the share of its time idle (idle and waiting on I/O) between the two readings.
  printf '%s\n--\n%s\n' "$before" "$after" | awk -v allowed="$allowed" '
    BEGIN { n = split(allowed, list, " "); for (i = 1; i <= n; ++i) ok["cpu" list[i]] = 1 }
    $1 == "--" { second = 1; next }
    !($1 in ok) { next }
    { total = 0; for (i = 2; i <= NF; ++i) total += $i; idle = $5 + $6 }
    !second { total0[$1] = total; idle0[$1] = idle; next }
    { spent = total - total0[$1]; print (spent > 0 ? (idle - idle0[$1]) / spent : 0), substr($1, 4) }' |
    sort -k1,1gr -k2,2n | head -n 2 | awk '{ print $2 }' | sort -n | paste -sd,
}
if command -v taskset >/dev/null 2>&1 && [ -n "$(allowed_cpus | head -n 2)" ]; then
  key_suffix=_2c
  for name in "${confined[@]}"; do
    cpus=$(idlest_two)
    echo "$name on processors $cpus" >&2
    measure "$name" env LP_NUM_THREADS=2 taskset -c "$cpus" "./$name"
  done
  key_suffix=""
else
  echo "taskset is missing: the two-core runs are left out" >&2
  failed+=("the two-core runs")
fi

# The full screen, ours and libtcod's, timed again in turns: the two programs run seconds apart,
# and a shared machine's load moves in seconds, so one run of each compares two machines as much as
# two renderers. Each turn runs ours and then the peer, or the peer and then ours, on the same
# processors; the figures are the medians over the turns and the first run, and the peer's full
# screen ratios are the one median over the other.
full_turns=4
[ ${#smoke[@]} -gt 0 ] && full_turns=1
ours_full_keys="render_full_ms"
peer_full_keys="peer_tcod_gl_full_ms peer_tcod_sdl_full_ms peer_tcod_sdlsw_full_ms"
declare -A turn_values
# Runs one program for a turn, named `name`, as the command after it (in the build directory),
# keeping of its results only those named in `keys`, added to turn_values.
take_turn() {
  local name=$1 keys=$2
  shift 2
  local log="$build_dir/$name${key_suffix}_turns.log"
  local output status
  output=$(cd "$build_dir" && "$@" "${smoke[@]}" 2>>"$log")
  status=$?
  while read -r tag key value; do
    [ "$tag" = RESULT ] && [[ " $keys " == *" $key "* ]] && turn_values[$key$key_suffix]+=" $value"
  done <<<"$output"
  if [ $status -ne 0 ]; then
    failed+=("$name$key_suffix in turns")
    echo "$name failed in turns (status $status); the end of $log:" >&2
    tail -n 5 "$log" >&2
  fi
}
# The median of the numbers on standard input, one a line; nothing for none.
median() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
if [ -x "$build_dir/bench_peer_tcod" ]; then
  for key in $ours_full_keys $peer_full_keys; do
    for cores in "" _2c; do
      [ -n "${results[$key$cores]:-}" ] && turn_values[$key$cores]=${results[$key$cores]}
    done
  done
  for cores in "" _2c; do
    key_suffix=$cores
    for turn in $(seq "$full_turns"); do
      launch=()
      if [ -n "$cores" ]; then
        [ "${#confined[@]}" -gt 1 ] && command -v taskset >/dev/null 2>&1 || break
        launch=(env LP_NUM_THREADS=2 taskset -c "$(idlest_two)")
      fi
      echo "full screens in turn $turn of $full_turns${cores:+, 2 cores}" >&2
      ours=(take_turn bench_render "$ours_full_keys" "${launch[@]}" ./bench_render '--benchmark_filter=Render/full_screen/')
      peer=(take_turn bench_peer_tcod "$peer_full_keys" "${launch[@]}" ./bench_peer_tcod '--benchmark_filter=PeerTcod/.*/full/')
      # Who goes first alternates, so neither always meets the machine as the other left it.
      if [ $((turn % 2)) -eq 1 ]; then
        "${peer[@]}"
        "${ours[@]}"
      else
        "${ours[@]}"
        "${peer[@]}"
      fi
    done
    # Every run's figure, the first run's first, so a reader sees how far the machine moved them.
    for key in $ours_full_keys $peer_full_keys; do
      echo "  $key$cores:${turn_values[$key$cores]:-}" >&2
    done
    for key in $peer_full_keys; do
      value=$(tr ' ' '\n' <<<"${turn_values[$key$cores]:-}" | grep . | median)
      [ -n "$value" ] && results[$key$cores]=$value
    done
    value=$(tr ' ' '\n' <<<"${turn_values[render_full_ms$cores]:-}" | grep . | median)
    [ -n "$value" ] && results[render_full_turns_ms$cores]=$value
  done
  key_suffix=""
fi

# The page's figures, in headless Chromium, when DELVIX_WEB_DIR names a web build (`make bench`
# makes one).
if [ -n "${DELVIX_WEB_DIR:-}" ]; then
  measure bench_web_page node "$scripts_dir/../bench/web/page-bench.mjs"
fi

# The game's peak memory counts against the floor a bare window sets, both measured in this run.
if [ -n "${results[rss_mb]:-}" ] && [ -n "${results[rss_floor_base_mb]:-}" ]; then
  results[rss_floor_mb]=$(awk -v game="${results[rss_mb]}" -v floor="${results[rss_floor_base_mb]}" \
    'BEGIN { printf "%.2f", game - floor }')
fi

# libtcod on the same frames, and each of its figures over ours: above 1, ours is ahead. The full
# screens are the medians of the runs in turn. Its unchanged frame is set against our one-cell
# frame: ours skips an unchanged frame altogether. Its SDL2 renderer counts with the better of its
# two drivers on each frame.
peer_renderers=("gl|libtcod, OpenGL 2 renderer|v >= 1.5|>= 1.5" "sdl|libtcod, SDL2 renderer||"
  "sdlsw|libtcod, SDL2 renderer, software driver||" "sdlbest|libtcod, SDL2 renderer, better driver|v >= 1.5|>= 1.5")
peer_frames=("full|every cell changes|render_full_turns_ms" "one|one cell changes|render_one_ms"
  "still|nothing changes (ours: one cell)|render_one_ms")
for cores in "" _2c; do
  on=""
  [ -n "$cores" ] && on=", 2 cores"
  for peer_frame in "${peer_frames[@]}"; do
    IFS='|' read -r frame frame_label ours_key <<<"$peer_frame"
    sdl=${results[peer_tcod_sdl_${frame}_ms$cores]:-}
    software=${results[peer_tcod_sdlsw_${frame}_ms$cores]:-}
    if [ -n "$sdl" ] && [ -n "$software" ]; then
      results[peer_tcod_sdlbest_${frame}_ms$cores]=$(awk -v a="$sdl" -v b="$software" 'BEGIN { print (a < b) ? a : b }')
    fi
  done
  for peer_renderer in "${peer_renderers[@]}"; do
    IFS='|' read -r renderer renderer_label condition target <<<"$peer_renderer"
    for peer_frame in "${peer_frames[@]}"; do
      IFS='|' read -r frame frame_label ours_key <<<"$peer_frame"
      peer_key=peer_tcod_${renderer}_${frame}
      rows+=("${peer_key}_ms$cores|$frame_label, $renderer_label$on|ms||"
        "${peer_key}_ratio$cores|  $renderer_label / ours$on|x|$condition|$target")
      ours=${results[$ours_key$cores]:-}
      theirs=${results[${peer_key}_ms$cores]:-}
      [ -n "$ours" ] && [ -n "$theirs" ] || continue
      ratio=$(awk -v theirs="$theirs" -v ours="$ours" 'BEGIN { if (ours > 0) printf "%.6g", theirs / ours }')
      [ -n "$ratio" ] && results[${peer_key}_ratio$cores]=$ratio
    done
  done
done

printf '\n%-46s %12s  %-6s  %-13s %s\n' "benchmark" "value" "unit" "target" ""
for row in "${rows[@]}"; do
  IFS='|' read -r key label unit condition target <<<"$row"
  value=${results[$key]:-}
  verdict=""
  if [ -z "$value" ]; then
    value="-"
  elif [ -n "$condition" ]; then
    verdict=$(awk -v v="$value" "BEGIN { print ($condition) ? \"met\" : \"MISSED\" }")
  fi
  printf '%-46s %12s  %-6s  %-13s %s\n' "$label" "$value" "$unit" "$target" "$verdict"
done

{
  echo "{"
  keys=$(printf '%s\n' "${!results[@]}" | sort)
  last=$(tail -n 1 <<<"$keys")
  for key in $keys; do
    separator=","
    [ "$key" = "$last" ] && separator=""
    echo "  \"$key\": ${results[$key]}$separator"
  done
  echo "}"
} >"$json_file"
echo "results in $json_file" >&2

"$scripts_dir/check-bench-json.sh" "$json_file" || failed+=("the results file")
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]}" >&2
  exit 1
fi
