#!/usr/bin/env bash
# Starts the real game under Xvfb, drags a chain across three cells with real pointer events and
# checks through the state file that the chain was played: one move spent, three tiles destroyed.
# Usage: drag_chain.sh <crumbfold binary> <level.json>
set -euo pipefail
game=$1
level=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/inside.sh" <<'INSIDE'
set -euo pipefail
game=$1; level=$2; work=$3
SDL_AUDIODRIVER=dummy "$game" --level "$level" --seed 7 --data-dir "$work/data" \
    --state-file "$work/state.jsonl" --size 540x960 >"$work/game.log" 2>&1 &
pid=$!
trap 'kill -TERM $pid 2>/dev/null || true; wait $pid 2>/dev/null || true' EXIT
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Crumbfold$' | head -n 1)
# The first line comes once the pre-game sequence has handed the board to the player.
for _ in $(seq 300); do
    [[ -s "$work/state.jsonl" ]] && break
    sleep 0.1
done
[[ -s "$work/state.jsonl" ]] || { echo "no state written"; cat "$work/game.log"; exit 1; }
# Cells (0,3), (1,3), (2,3) hold the level's three Color1 tiles.
read -r x0 y0 x1 y1 x2 y2 < <(python3 -c '
import json, sys
layout = json.loads(open(sys.argv[1]).readline())["screen"]["cellCentres"]
w = 4
print(*layout[0 + 3 * w], *layout[1 + 3 * w], *layout[2 + 3 * w])' "$work/state.jsonl")
xdotool mousemove --window "$wid" "$x0" "$y0" mousedown 1
sleep 0.1
xdotool mousemove --window "$wid" "$x1" "$y1"
sleep 0.1
xdotool mousemove --window "$wid" "$x2" "$y2"
sleep 0.1
xdotool mouseup 1
for _ in $(seq 100); do
    [[ $(wc -l < "$work/state.jsonl") -ge 2 ]] && break
    sleep 0.1
done
INSIDE

xvfb-run -a -s "-screen 0 720x1280x24" bash "$work/inside.sh" "$game" "$level" "$work"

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
