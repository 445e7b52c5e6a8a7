#!/usr/bin/env bash
# Runs every fuzzer built in BUILD_DIR for SECONDS each, from its corpus under fuzz/corpus/<name>/
# and with the words in fuzz/dict/<name>.dict when there is one.
#   scripts/run-fuzzers.sh BUILD_DIR SECONDS
# New inputs go to BUILD_DIR/fuzz-corpus/<name>/, so the committed corpus changes only on purpose;
# a crash leaves its input in BUILD_DIR/fuzz-crashes/ and fails the run.
set -euo pipefail
build_dir=$1
seconds=$2
source_dir="$(cd "$(dirname "$0")/.." && pwd)"

status=0
summary=()
for fuzzer in "$build_dir"/fuzz/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  name=${name#fuzz_}
  work_corpus="$build_dir/fuzz-corpus/$name"
  crashes="$build_dir/fuzz-crashes"
  mkdir -p "$work_corpus" "$crashes"
  log="$build_dir/fuzz-$name.log"
  dict_option=()
  dict="$source_dir/fuzz/dict/$name.dict"
  [ -f "$dict" ] && dict_option=(-dict="$dict")
  echo "fuzz $name: $seconds s"
  if "$fuzzer" -max_total_time="$seconds" -max_len=8192 -rss_limit_mb=1024 -malloc_limit_mb=512 \
      -print_final_stats=1 "${dict_option[@]}" -artifact_prefix="$crashes/$name-" \
      "$work_corpus" "$source_dir/fuzz/corpus/$name" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    summary+=("$name: ${runs:-?} inputs, no fault")
  else
    status=1
    summary+=("$name: FAULT, see $log and $crashes/")
    tail -n 40 "$log"
  fi
done
[ ${#summary[@]} -gt 0 ] || { echo "no fuzzers in $build_dir/fuzz" >&2; exit 1; }
printf '%s\n' "${summary[@]}"
exit $status
