#!/usr/bin/env bash
# Runs libFuzzer targets side by side, each for a number of seconds.
#
#   fuzz.sh BUILD_DIR SECONDS JOBS FUZZER...
#
# Each fuzzer starts from its seeds (tests/fuzz/seeds/<name>) and the
# corpus it grew before (BUILD_DIR/corpus/<name>), and writes its output to
# BUILD_DIR/fuzz-logs/<name>.log; at most JOBS run at once. A finding is
# left in BUILD_DIR/ and fails the run after every fuzzer has finished: its
# log is printed whole, the others' by their last lines.
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:?build directory}"
seconds="${2:?seconds}"
jobs="${3:?jobs}"
shift 3

logs="$build/fuzz-logs"
mkdir -p "$logs"
run() {
  local f="$1" status=0
  mkdir -p "$build/corpus/$f"
  "$build/tests/fuzz/$f" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$build/" \
    "$build/corpus/$f" "tests/fuzz/seeds/$f" > "$logs/$f.log" 2>&1 || status=$?
  echo "$status" > "$logs/$f.status"
}

rm -f "$logs"/*.status
for f in "$@"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
    wait -n || true
  done
  echo "== $f for $seconds s"
  run "$f" &
done
wait

failed=()
for f in "$@"; do
  if [ "$(cat "$logs/$f.status" 2> /dev/null)" != 0 ]; then
    failed+=("$f")
  fi
done

for f in "$@"; do
  echo "== $f"
  if [[ " ${failed[*]} " == *" $f "* ]]; then
    cat "$logs/$f.log"
  else
    grep -E '^(Done|stat::number_of_executed_units|stat::average_exec_per_sec|stat::new_units_added|stat::peak_rss_mb)' \
      "$logs/$f.log" || tail -n 5 "$logs/$f.log"
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: ${failed[*]} failed; the findings are in $build/" >&2
  exit 1
fi
