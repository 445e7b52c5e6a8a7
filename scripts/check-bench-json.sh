#!/usr/bin/env bash
# Checks a results file written by scripts/bench.sh: one JSON object of plain numbers, holding at
# least every key below. Prints what is wrong and exits 1, or exits 0 in silence.
#   scripts/check-bench-json.sh <bench.json>
set -u

required_keys=(frame_ns_headless levelgen_us render_full_ms render_full_baseline_ms render_game_ms
  render_empty_ms render_one_ms render_still_ms draw_calls_grid pacing_mean_ms pacing_p99_dev_ms
  pacing_drift_ms cpu_title_pct cpu_run_pct cpu_run_noskip_pct startup_ms rss_mb rss_floor_mb
  rss_growth_mb screenshot_ms screenshot_4k_ms term_bytes_first term_bytes_move term_bytes_still
  term_bytes_title term_bytes_naive_full cpu_term_run_pct cores
  render_empty_ms_2c render_full_ms_2c render_one_ms_2c render_game_ms_2c render_still_ms_2c)
# The web page's figures are there when a web build was measured (DELVIX_WEB_DIR).
if [ -n "${DELVIX_WEB_DIR:-}" ]; then
  required_keys+=(web_first_kb web_total_kb web_first_frame_ms web_frame_full_ms web_frame_game_ms web_pacing_mean_ms
    peer_rot_full_ms peer_rot_full_ratio peer_rot_game_ms peer_rot_game_ratio)
fi

file=${1:?usage: check-bench-json.sh <bench.json>}
if [ ! -s "$file" ]; then
  echo "$file: missing or empty" >&2
  exit 1
fi

number='-?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][-+]?[0-9]+)?'
member="\"[a-z0-9_]+\": *$number"
flat=$(tr -d '\n' <"$file")
if ! grep -Eq "^ *\{ *($member *(, *$member *)*)?\} *$" <<<"$flat"; then
  echo "$file: not one JSON object of numbers" >&2
  exit 1
fi

# The peer's figures and their ratios to ours, all of them once it has run (it is built only where
# libtcod is installed).
if grep -q '"peer_tcod_' <<<"$flat"; then
  # Our full screen's median over the runs in turn with the peer's, which its full screen ratios use.
  required_keys+=(render_full_turns_ms render_full_turns_ms_2c)
  for renderer in gl sdl sdlsw sdlbest; do
    for frame in full one still; do
      for cores in "" _2c; do
        required_keys+=("peer_tcod_${renderer}_${frame}_ms$cores" "peer_tcod_${renderer}_${frame}_ratio$cores")
      done
    done
  done
fi

missing=()
for key in "${required_keys[@]}"; do
  grep -Eq "\"$key\": *$number" <<<"$flat" || missing+=("$key")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "$file: no value for ${missing[*]}" >&2
  exit 1
fi
