#!/bin/bash
# Instructions per bot choice, counted by callgrind: steadier than wall-clock figures on a shared
# machine. A choice is the chain search, the values and the look a move ahead; the figure per play
# adds the game the bot plays and its reading of the board.
#   scripts/profile-bot.sh [build dir] [level or a-b] [plays] [callgrind output]
# A build that keeps the bot's choices plays the same moves for the same level and plays, so the
# figures compare across builds. The sweep's mix of boards: `scripts/profile-bot.sh build/release
# 1-200 1` (about a minute).
set -euo pipefail
build=${1:-build/release}
level=${2:-50}
plays=${3:-2}
out=${4:-$(mktemp /tmp/callgrind.bot.XXXXXX)}
valgrind --tool=callgrind --callgrind-out-file="$out" \
    "$build/crumbfold-sim" bot --levels "$level" --plays "$plays" >/dev/null 2>&1
choose='cf::bot::BotStrategy::Choose\(cf::bot::BotBoard const&\)'
tree=$(callgrind_annotate --tree=caller --inclusive=yes "$out" 2>/dev/null)
# The line of the choice itself (marked *) carries its inclusive cost; the caller line above it
# carries the number of calls.
total=$(grep -E "\*  .*$choose" <<<"$tree" | head -1 | awk '{gsub(",", "", $1); print $1}')
all=$(callgrind_annotate "$out" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}')
choices=$(grep -B1 -E "\*  .*$choose" <<<"$tree" | head -1 | grep -oE '\(([0-9,]+)x\)' |
    tr -d '(),x')
first=${level%-*}
last=${level#*-}
games=$(((last - first + 1) * plays))
echo "level $level, $plays plays: $((total / choices)) instructions per choice over $choices" \
    "choices, $((all / games)) per play in all (profile: $out)"
