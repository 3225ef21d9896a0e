#!/usr/bin/env bash
# Runs the registry-wide walk of the operator's requests over a dying line
# in a build tree and sums up its record: how many runs ended with what
# they left told, and how many left something unsaid, by kind of request.
#   scripts/walk-measure.sh BUILD_DIR [JOBS]
set -euo pipefail
build=${1:?build directory}
jobs=${2:-$(nproc)}
record=$(mktemp)
for ((i = 0; i < jobs; i++)); do
  QT_QPA_PLATFORM=offscreen GTEST_TOTAL_SHARDS=$jobs GTEST_SHARD_INDEX=$i TELVANE_WALK_RECORD=$record \
    "$build/tests/test_app" --gtest_filter='*OperatorWrites*' >/dev/null 2>&1 &
done
wait
awk -F'\t' '
  { kind = ($2 ~ / closed,/) ? "closings" : ($2 ~ /^tab /) ? "page presses" : "dialog buttons"
    if ($2 ~ /bbSetDefaultValues/) kind = "defaults buttons"
    dead = ($2 ~ /after 0 of/) ? "dead" : "dying"
    runs[kind " " dead]++; if ($3 == "UNSAID") { unsaid[kind " " dead]++; if ($4 ~ /no box/) nobox[kind " " dead]++ }
    if ($2 ~ /^TUlvan20[0-3]CheckForm closed,/) { u20++; if ($4 ~ /unnamed/) u20un++ } }
  END { for (k in runs) printf "%-24s %5d runs, %4d unsaid, %4d with no box\n", k, runs[k], unsaid[k], nobox[k]
        printf "Ulvan-20X closings: %d runs, %d leave a register unnamed\n", u20, u20un }' "$record" | sort
rm -f "$record"
