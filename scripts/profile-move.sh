#!/bin/bash
# Instructions per simulated move, counted by callgrind: steadier than wall-clock figures on a
# shared machine. Only the timed part of each move is counted (the chain and the settling).
#   scripts/profile-move.sh [build dir] [benchmark filter] [callgrind output]
# The default filters for the runs of a fixed count (BM_FiveTileMove/1/iterations:400 for the
# plain move), so that figures compare across builds.
set -euo pipefail
build=${1:-build/release}
filter=${2:-BM_BoosterChainReactionMove/1/iterations:400}
out=${3:-$(mktemp /tmp/callgrind.move.XXXXXX)}
valgrind --tool=callgrind --callgrind-out-file="$out" \
    --toggle-collect='*BoardSession::RunUntilIdle*' \
    --toggle-collect='*FiveTileChainAlongTheBottom*' \
    "$build/crumbfold_bench" --benchmark_filter="$filter" \
    >/dev/null 2>&1
total=$(callgrind_annotate "$out" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}')
# Each move makes one call to the chain.
moves=$(callgrind_annotate --tree=caller "$out" 2>/dev/null |
    grep -B1 -E '\*  .*FiveTileChainAlongTheBottom' | grep -oE '\(([0-9,]+)x\)' | head -1 |
    tr -d '(),x')
echo "$filter: $((total / moves)) instructions per move over $moves moves (profile: $out)"
