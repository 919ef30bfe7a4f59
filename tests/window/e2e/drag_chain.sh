#!/usr/bin/env bash
# Starts the real game under Xvfb, drags a chain across three cells with real pointer events and
# checks through the state file that the chain was played: one move spent, three tiles destroyed.
# A wide window checks that the pointer is read where the game is drawn, between the side bars.
# Usage: drag_chain.sh <crumbfold binary> <level.json> [window WxH, default 540x960]
set -euo pipefail
game=$1
level=$2
size=${3:-540x960}
session_lib=$(cd "$(dirname "$0")" && pwd)/game_session.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/inside.sh" <<'INSIDE'
set -euo pipefail
game=$1; level=$2; work=$3; lib=$4; size=$5
source "$lib"
start_game
wait_first_state
drag_row_three
for _ in $(seq 100); do
    [[ $(wc -l < "$work/state.jsonl") -ge 2 ]] && break
    sleep 0.1
done
INSIDE

xvfb-run -a -s "-screen 0 $((${size%x*} + 180))x$((${size#*x} + 320))x24" bash "$work/inside.sh" "$game" "$level" "$work" \
    "$session_lib" "$size"

python3 - "$work/state.jsonl" <<'CHECK'
import json, sys
lines = [json.loads(line) for line in open(sys.argv[1])]
if len(lines) < 2:
    sys.exit("the board never settled after the drag: %d state line(s)" % len(lines))
before, after = lines[0], lines[1]
destroyed = [e for e in after["events"] if e["event"] == "TileDestroyedEvent"]
problems = []
if after["moves"] != before["moves"] - 1:
    problems.append("moves went from %d to %d" % (before["moves"], after["moves"]))
if sorted(e["position"] for e in destroyed) != [12, 13, 14]:
    problems.append("destroyed %s" % [e["position"] for e in destroyed])
if problems:
    sys.exit("drag did not play the chain: " + "; ".join(problems))
print("drag played the chain: moves %d -> %d" % (before["moves"], after["moves"]))
CHECK
