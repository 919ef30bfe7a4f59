#!/usr/bin/env bash
# The whole game under Xvfb with real pointer events, from a fresh install: the home screen's play
# button, the village's map button and level 1 on the map (the welcome's and the map tutorial's
# copies of them, over the dimmed screens), the start popup's play, a winning drag on a
# tiny level served by --levels, the win popup's continue, and back on the map with the avatar on
# level 2 and at least one star on button 1.
# Usage: app_journey.sh <crumbfold binary> <levels folder> [WxH]
set -euo pipefail
game=$1
levels=$2
size=${3:-540x960}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"

cat > "$work/inside.sh" <<'INSIDE'
set -euo pipefail
game=$1; levels=$2; work=$3; size=$4; lib=$5
SDL_AUDIODRIVER=dummy "$game" --levels "$levels" --seed 7 --data-dir "$work/data" \
    --state-file "$work/state.jsonl" --size "$size" >"$work/game.log" 2>&1 &
pid=$!
source "$lib"
trap 'stop_game "$pid"' EXIT
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Crumbfold$' | head -n 1)

read -r x y < <(when HomeScreen 's["screen"]["buttons"]["play"]')
click "$x" "$y"
read -r x y < <(when MainScreen 's["screen"]["buttons"]["mapButton"]')
click "$x" "$y"
read -r x y < <(when LevelScreen 's["screen"]["buttons"]["levelButton"]')
click "$x" "$y"
read -r x y < <(when LevelScreen 's["screen"]["popups"]["StartGamePopup"]["play"]')
click "$x" "$y"
# The level's three Color1 tiles lie in cells (0,3), (1,3), (2,3) of its 4 x 4 board.
read -r x0 y0 x1 y1 x2 y2 < <(when GameScreen \
    's["screen"]["cellCentres"][12] + s["screen"]["cellCentres"][13] + s["screen"]["cellCentres"][14]')
sleep 0.3
xdotool mousemove --window "$wid" "$x0" "$y0" mousedown 1
sleep 0.1
xdotool mousemove --window "$wid" "$x1" "$y1"
sleep 0.1
xdotool mousemove --window "$wid" "$x2" "$y2"
sleep 0.1
xdotool mouseup 1
read -r x y < <(when GameScreen 's["screen"]["popups"]["WinPopup"]["continue"]')
click "$x" "$y"
when LevelScreen '[s["map"]["avatar"], s["map"]["buttons"][0]["stars"]] if s["map"]["avatar"] == 2 else None' \
    > "$work/result"
INSIDE

xvfb-run -a -s "-screen 0 1400x1400x24" bash "$work/inside.sh" "$game" "$levels" "$work" "$size" \
    "$(cd "$(dirname "$0")" && pwd)/e2e_lib.sh"

read -r avatar stars < "$work/result"
python3 - "$work/data/prefs.json" "$avatar" "$stars" <<'CHECK'
import json, sys
prefs = json.load(open(sys.argv[1]))["int"]
avatar, stars = int(sys.argv[2]), int(sys.argv[3])
problems = []
if stars < 1:
    problems.append("button 1 shows %d stars" % stars)
if prefs.get("next_level") != 2 or prefs.get("level_stars_1", 0) < 1:
    problems.append("stored next_level %r, level_stars_1 %r" % (prefs.get("next_level"), prefs.get("level_stars_1")))
if problems:
    sys.exit("the journey did not end as it should: " + "; ".join(problems))
print("home -> village -> map -> level 1 won with %d star(s); the avatar stands at level %d" % (stars, avatar))
CHECK
