#!/usr/bin/env bash
# Runs the registry-wide walk of the operator's requests over a dying line
# in a build tree and sums up its record, by kind of request, protocol and
# line (alive, dead from the request's moment, dying later, dead from the
# request's moment and back before the dialog's close):
#   told      the run ended with what it left told by the request's own box
#   unsaid    a setting left changed, or a request fallen short, without a word
#   late      told only by a box the walk's own closing of the dialog brought
#             (a word the dialog's opening set and the request left alone
#             is the closing's to name: told when the closing names it)
#   live box  a failure box over a line that stayed
#   fact      a box said a register or a state stayed, or a value was
#             refused, in a run where the instrument refused nothing (a
#             record of its own beside the run's verdict)
#   not back  over the line back before the close, the closing left a
#             setting changed or showed a failure box
#   scripts/walk-measure.sh BUILD_DIR [JOBS]
# WALK_LIST=1 also lists the runs that failed, by model and verdict;
# WALK_RECORD=FILE keeps the raw record (model, request, verdict, what was
# left, type code; a line each).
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
  { what = $2; opened = what ~ / opens /
    kind = (what ~ / closed,/) ? "closings" : (opened || what !~ /^tab /) ? "dialog buttons" : "page presses"
    if (what ~ /bbSetDefaultValues/) kind = "defaults buttons"
    if (opened) kind = kind " (page)"
    kind = kind (($1 ~ / Kelvo$/) ? " Kelvo" : " Modbus")
    line = (what ~ /the line alive$/) ? "alive" : (what ~ /after 0 of/) ? "dead" : (what ~ /back before the close$/) ? "back" : "dying"
    k = kind " " line
    if ($3 == "FACT") { fact[k]++; allFact++; if ($4 ~ /while what it names holds/) factFound++; next }
    runs[k]++
    if ($3 == "NOTBACK") notBack[k]++
    if ($3 == "UNSAID") unsaid[k]++
    if ($3 == "LATE") late[k]++
    if ($3 == "LIVEBOX") { livebox[k]++; boxed++; boxedModel[$1]++ }
    if ($3 == "UNSAID" && $4 ~ /no box/) nobox[k]++
    if (($3 == "UNSAID" || $3 == "LATE") && $4 ~ /unnamed/) unnamed[k]++
    if ($3 == "UNSAID") allUnsaid++
    if ($3 == "LATE") { allLate++; if ($4 !~ /unnamed (holding|input|kelvo)/ && $4 !~ /no box/) setupLate++ }
    if (kind ~ /^defaults/ && line == "dead" && $3 != "told" && $4 ~ /unnamed/) deadDefaults++
    if (what ~ /^TUlvan20[0-3]CheckForm closed,/ && line != "alive") { u20++; if ($4 ~ /unnamed/) u20un++ } }
  END {
    printf "%-36s %6s %6s %6s %6s %6s %6s %6s %8s\n", "kind, protocol, line", "runs", "unsaid", "late", "livebox", "no box", "unnamed", "fact", "not back"
    for (k in runs) printf "%-36s %6d %6d %6d %6d %6d %6d %6d %8d\n", k, runs[k], unsaid[k], late[k], livebox[k], nobox[k], unnamed[k], fact[k], notBack[k] | "sort"
    close("sort")
    printf "Ulvan-20X closings: %d runs, %d leave a register unnamed\n", u20, u20un
    printf "failure box over a live line: %d requests, %d models\n", boxed, length(boxedModel)
    printf "told only after the close: %d runs (%d of them only a set-up the request left alone)\n", allLate, setupLate
    printf "unsaid: %d runs\n", allUnsaid
    printf "a box stating what no reply told: %d runs (%d naming a register that holds what it held)\n", allFact, factFound
    printf "defaults over a dead line leaving a register changed with no word: %d runs\n", deadDefaults }' "$record"
if [[ -n ${WALK_LIST:-} ]]; then
  echo
  awk -F'\t' '$3 != "told" && $3 != "quiet" { n[$1 "\t" $3]++; if (!($1 "\t" $3 in first)) first[$1 "\t" $3] = $2 ": " substr($4, 1, 160) }
    END { for (k in n) printf "%s\t%d\te.g. %s\n", k, n[k], first[k] }' "$record" | sort
fi
if [[ -n ${WALK_RECORD:-} ]]; then cp "$record" "$WALK_RECORD"; fi
rm -f "$record"
