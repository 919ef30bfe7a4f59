#!/usr/bin/env bash
# Plays a level to a win under Xvfb with real pointer events: one chain of the three Color1 tiles
# meets the goal, then a real click on the win popup's continue button. The player is stored as
# being at that level, so the win moves them on. Checks the stored results.
# Usage: win_level.sh <crumbfold binary> <level.json>
set -euo pipefail
game=$1
level=$2
session_lib=$(cd "$(dirname "$0")" && pwd)/game_session.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
number=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["Number"])' "$level")
mkdir -p "$work/data"
printf '{"float": {}, "int": {"next_level": %d}, "string": {}}\n' "$number" >"$work/data/prefs.json"

cat > "$work/inside.sh" <<'INSIDE'
set -euo pipefail
game=$1; level=$2; work=$3; number=$4; lib=$5
source "$lib"
start_game
# Prints the x y of the named popup button once a state line shows it, else fails after a while.
button() {
    for _ in $(seq 300); do
        if python3 - "$work/state.jsonl" "$1" "$2" <<'FIND'; then return 0; fi
import json, sys
for line in reversed(open(sys.argv[1]).read().splitlines()):
    point = json.loads(line)["screen"]["popups"].get(sys.argv[2], {}).get(sys.argv[3])
    if point:
        print(*point)
        sys.exit(0)
sys.exit(1)
FIND
        sleep 0.1
    done
    echo "no $1 $2 button appeared"; cat "$work/game.log"; tail -n 1 "$work/state.jsonl"; return 1
}
wait_first_state
drag_row_three
read -r cx cy < <(button WinPopup continue)
# Let the popup finish opening before pressing.
sleep 1
xdotool mousemove --window "$wid" "$cx" "$cy" click 1
# The next level starting shows the continue went through.
for _ in $(seq 100); do
    [[ $(tail -n 1 "$work/state.jsonl" | python3 -c 'import json, sys; print(json.load(sys.stdin)["level"])') != "$number" ]] && break
    sleep 0.1
done
INSIDE

xvfb-run -a -s "-screen 0 720x1280x24" bash "$work/inside.sh" "$game" "$level" "$work" "$number" \
    "$session_lib"

python3 - "$work/data/prefs.json" "$number" <<'CHECK'
import json, sys
prefs = json.load(open(sys.argv[1]))["int"]
number = int(sys.argv[2])
stars = prefs.get("level_stars_%d" % number)
problems = []
if not isinstance(stars, int) or stars < 1:
    problems.append("level_stars_%d is %r" % (number, stars))
if prefs.get("next_level") != number + 1:
    problems.append("next_level is %r" % prefs.get("next_level"))
if problems:
    sys.exit("the win was not stored: " + "; ".join(problems))
print("won level %d with %d star(s); next level %d" % (number, stars, prefs["next_level"]))
CHECK
