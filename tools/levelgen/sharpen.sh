#!/bin/sh
# Makes chosen levels harder after the bot has tuned them: each gets the fewest moves with which
# at least RATE of its plays are still won, then star scores from the wins at those moves.
#
# The bot's plays make the same moves whatever the limit until the limit ends them, so the plays
# the tuning wrote (plays.csv, at the tuned moves) tell exactly which plays any smaller limit wins.
# The scores do change (the end-game award spends the moves left), so each level is played again.
#
# Usage: tools/levelgen/sharpen.sh PLAYS_CSV RATE LEVEL...
#   PLAYS_CSV  plays.csv of `crumbfold-sim bot --tune --report DIR` (or any run at the levels'
#              current moves, 100 plays from seed 1)
#   RATE       the share of plays that must stay won, e.g. 0.5
# Environment: SIM (default build/release/crumbfold-sim), ASSETS (default assets), JOBS (default 6)
set -eu
sim=${SIM:-build/release/crumbfold-sim}
assets=${ASSETS:-assets}
jobs=${JOBS:-6}
[ $# -ge 3 ] || { echo "usage: sharpen.sh PLAYS_CSV RATE LEVEL..." >&2; exit 2; }
plays=$1
rate=$2
shift 2
[ -r "$plays" ] || { echo "sharpen: cannot read $plays" >&2; exit 1; }
[ -x "$sim" ] || { echo "sharpen: no simulator at $sim (build the release preset)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

field() { sed -n "s/^ *\"$2\": *\([0-9]*\),*$/\1/p" "$1"; }
set_field() { sed -i "s/^\( *\"$2\": *\)[0-9]*/\1$3/" "$1"; }
# A level's own problems in the content checks, if any.
problems() { CRUMBFOLD_ASSETS="$assets" "$sim" validate 2>&1 >/dev/null | grep "^levels/$1\.json:" || true; }

for level in "$@"; do
    file="$assets/levels/$level.json"
    [ -w "$file" ] || { echo "sharpen: no level file $file" >&2; exit 1; }
    moves=$(field "$file" Moves)
    total=$(awk -F, -v l="$level" 'NR > 1 && $1 == l' "$plays" | wc -l)
    [ "$total" -gt 0 ] || { echo "sharpen: $plays has no plays of level $level" >&2; exit 1; }
    need=$(awk -v r="$rate" -v n="$total" 'BEGIN { x = r * n; print (x == int(x)) ? x : int(x) + 1 }')
    # The need-th quickest win: with that many moves, exactly the plays up to it are won.
    target=$(awk -F, -v l="$level" 'NR > 1 && $1 == l && $3 == 1 { print $6 }' "$plays" | sort -n |
        sed -n "${need}p")
    if [ -z "$target" ] || [ "$target" -ge "$moves" ]; then
        echo "level $level: $moves moves already wins no more than $rate of the plays; left alone"
        continue
    fi
    [ "$target" -ge 5 ] || target=5
    set_field "$file" Moves "$target"
    # The content checks find some goals implausible in few moves: give back moves until they pass.
    while [ -n "$(problems "$level")" ] && [ "$target" -lt "$moves" ]; do
        target=$((target + 1))
        set_field "$file" Moves "$target"
    done
    CRUMBFOLD_ASSETS="$assets" "$sim" bot --levels "$level" --plays "$total" --jobs "$jobs" \
        --report "$work/$level" >/dev/null
    # One star at the tenth percentile of the winning scores, two at the median, three at the
    # upper quartile, rounded down to tens and strictly rising (as the bot's tuning sets them).
    wins=$(awk -F, 'NR > 1 && $3 == 1' "$work/$level/plays.csv" | wc -l)
    [ "$wins" -gt 0 ] || { echo "sharpen: level $level won no play at $target moves" >&2; exit 1; }
    stars=$(awk -F, 'NR > 1 && $3 == 1 { print $8 }' "$work/$level/plays.csv" | sort -g | awk '
        { s[NR - 1] = $1 }
        function q(f,   r, b) { r = f * (NR - 1); b = int(r); return s[b] + (s[b + (b + 1 < NR)] - s[b]) * (r - b) }
        function down(v) { v = int(v / 10) * 10; return v < 10 ? 10 : v }
        END {
            a = down(q(0.1)); b = down(q(0.5)); c = down(q(0.75))
            if (b < a + 10) b = a + 10
            if (c < b + 10) c = b + 10
            print a, b, c
        }')
    s1=${stars%% *}
    rest=${stars#* }
    s2=${rest%% *}
    s3=${rest#* }
    set_field "$file" Star1Score "$s1"
    set_field "$file" Star2Score "$s2"
    set_field "$file" Star3Score "$s3"
    echo "level $level: moves $moves -> $target, $wins of $total won, stars $s1 $s2 $s3"
done
