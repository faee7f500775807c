#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a given time on its seeds.
#
# Usage: fuzz/run.sh <fuzz build folder> <seconds per target> [target...]
# With FUZZ_RUNS set, each target instead runs that many inputs from a fixed seed, so that a run
# repeats exactly (CI uses this form).
# Each target keeps its growing corpus in <build>/fuzz/corpus/<target> and writes the inputs of
# what it finds to <build>/fuzz/findings/. Fails when any target finds a crash, a leak or an
# input that runs longer than the per-input timeout.
set -euo pipefail
build=$1
seconds=$2
shift 2
dir=$build/fuzz
targets=("$@")
[[ ${#targets[@]} -eq 0 ]] && read -r -a targets < "$dir/targets.txt"
mkdir -p "$dir/findings"
failed=()
for t in "${targets[@]}"; do
  mkdir -p "$dir/corpus/$t" "$dir/seeds/$t"
  log=$dir/findings/$t.log
  if [[ -n "${FUZZ_RUNS:-}" ]]; then echo "fuzz_$t: $FUZZ_RUNS runs"; else echo "fuzz_$t: ${seconds}s"; fi
  if [[ -n "${FUZZ_RUNS:-}" ]]; then limit=(-runs="$FUZZ_RUNS" -seed=1); else limit=(-max_total_time="$seconds"); fi
  if "$dir/fuzz_$t" "${limit[@]}" -timeout=10 -rss_limit_mb=2560 -max_len=8192 \
      -print_final_stats=1 -artifact_prefix="$dir/findings/$t-" \
      "$dir/corpus/$t" "$dir/seeds/$t" > "$log" 2>&1; then
    grep -E '^#[0-9]+.*(DONE|INITED)' "$log" | tail -n 1 || true
  else
    echo "fuzz_$t FAILED; its log:"
    tail -n 60 "$log"
    failed+=("$t")
  fi
done
if [[ ${#failed[@]} -gt 0 ]]; then
  echo "Fuzz targets that found faults: ${failed[*]} (inputs in $dir/findings)"
  exit 1
fi
