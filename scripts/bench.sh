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
  "render_full_ms|full screen, ours|ms||"
  "render_full_baseline_ms|full screen, one sf::Text per cell|ms||"
  "render_full_ratio|full screen, baseline / ours|x|v >= 8|>= 8"
  "render_full_over_empty|full screen, ours / empty frame|x|v <= 2.5|<= 2.5"
  "render_full_overdrawn_ms|full screen drawn twice over, ours|ms||"
  "render_overdrawn_over_full|full screen drawn twice over / once, ours|x|v <= 2|<= 2"
  "render_game_ms|game frame, ours|ms||"
  "render_game_baseline_ms|game frame, one sf::Text per cell|ms||"
  "render_game_ratio|game frame, baseline / ours|x|v >= 5|>= 5"
  "render_game_over_empty|game frame, ours / empty frame|x||"
  "render_empty_ms|empty frame (clear and display)|ms||"
  "render_one_ms|full screen, one cell changed, ours|ms||"
  "render_still_ms|full screen, nothing changed, ours|ms||"
  "draw_calls_grid|draw calls, full screen, ours|calls|v <= 2|<= 2"
  "draw_calls_grid_baseline|draw calls, full screen, baseline|calls||"
  "pacing_mean_ms|frame period, mean of 600|ms|v >= 32.95 && v <= 33.05|33.0 +- 0.05"
  "pacing_p99_dev_ms|frame period, 99th percentile deviation|ms|v <= 1|<= 1"
  "pacing_drift_ms|drift over 600 frames|ms|v >= -5 && v <= 5|+- 5"
  "cpu_title_pct|CPU on the title screen|% core|v < 5|< 5"
  "cpu_run_pct|CPU standing still in a run|% core|v < 5|< 5"
  "cpu_title_noskip_pct|CPU on the title screen, every frame drawn|% core||"
  "cpu_run_noskip_pct|CPU standing still, every frame drawn|% core||"
  "startup_ms|exec to first frame shown|ms|v < 250|< 250"
  "quit_ms|Q on the title screen to exit|ms||"
  "rss_mb|peak resident size, window and assets|MB||"
  "rss_floor_base_mb|  a bare SFML window, its font and a text|MB||"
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
  "cpu_term_run_pct|CPU standing still in a run, terminal|% core|v < 2|< 2"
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
  "web_transfer_kb|web page: bytes fetched before its first frame|KiB|v < 4096|< 4096"
  "web_first_frame_ms|web page: load to first frame, headless Chromium|ms||"
  "web_frame_full_ms|web page: full screen drawn|ms||"
  "web_frame_game_ms|web page: game frame drawn|ms||"
  "web_pacing_mean_ms|web page: frame period, mean of 600|ms|v >= 32.9 && v <= 33.1|33.0 +- 0.1"
)

declare -A results
failed=()
# Runs one benchmark, named `name`, as the command after it (in the build directory), keeping its
# RESULT lines and its standard error in <build dir>/<name>.log.
measure() {
  local name=$1
  shift
  local log="$build_dir/$name.log"
  echo "running $name ..." >&2
  local output status
  output=$(cd "$build_dir" && "$@" "${smoke[@]}" 2>"$log")
  status=$?
  while read -r tag key value; do
    [ "$tag" = RESULT ] && results[$key]=$value
  done <<<"$output"
  if [ $status -ne 0 ]; then
    failed+=("$name")
    echo "$name failed (status $status); the end of $log:" >&2
    tail -n 5 "$log" >&2
  fi
}

for entry in "${programs[@]}"; do
  read -r -a command <<<"$entry"
  measure "${command[0]}" "./${command[0]}" "${command[@]:1}"
done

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

# libtcod on the same frames, and each of its figures over ours: above 1, ours is ahead.
peer_renderers=("gl|libtcod, OpenGL 2 renderer" "sdl|libtcod, SDL2 renderer")
peer_frames=("full|every cell changes|render_full_ms" "one|one cell changes|render_one_ms"
  "still|nothing changes|render_still_ms")
for peer_renderer in "${peer_renderers[@]}"; do
  IFS='|' read -r renderer renderer_label <<<"$peer_renderer"
  for peer_frame in "${peer_frames[@]}"; do
    IFS='|' read -r frame frame_label ours_key <<<"$peer_frame"
    peer_key=peer_tcod_${renderer}_${frame}
    rows+=("${peer_key}_ms|$frame_label, $renderer_label|ms||"
      "${peer_key}_ratio|  $renderer_label / ours|x|v > 1|> 1")
    ours=${results[$ours_key]:-}
    theirs=${results[${peer_key}_ms]:-}
    [ -n "$ours" ] && [ -n "$theirs" ] || continue
    ratio=$(awk -v theirs="$theirs" -v ours="$ours" 'BEGIN { if (ours > 0) printf "%.6g", theirs / ours }')
    [ -n "$ratio" ] && results[${peer_key}_ratio]=$ratio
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
