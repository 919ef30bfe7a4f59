#!/usr/bin/env bash
# A new player's first steps under Xvfb with real clicks, from a fresh install: the village's
# welcome points at the map, the map's tutorial at level 1, then at the start popup's play, and
# level 1 starts. At each step the state file must name the step and its text, and the click
# lands on the control the tutorial points at (its click target covers it). Afterwards the stored
# flags must say the welcome and level 1 were tapped.
# With a screenshot folder it also draws the tutorial's pictures: the welcome, the Store's unlock,
# the cake step and the Super Bomb step on the map, each from stored progress.
# Usage: tutorial_journey.sh <crumbfold binary> <levels folder> [screenshot folder] [WxH]
set -euo pipefail
game=$1
levels=$2
shots=${3:-}
size=${4:-540x960}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/inside.sh" <<'INSIDE'
set -euo pipefail
game=$1; levels=$2; data=$3; size=$4; lib=$5; chain=$6; shot=$7
SDL_AUDIODRIVER=dummy "$game" --levels "$levels" --seed 7 --data-dir "$data" \
    --state-file "$data/state.jsonl" --size "$size" >"$data/game.log" 2>&1 &
pid=$!
source "$lib"
trap 'stop_game "$pid"' EXIT
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Crumbfold$' | head -n 1)
work=$data
picture() {
    if [[ -n $shot ]]; then
        sleep 1
        import -window "$wid" "$shot"
    fi
}
# The window pixel of the button the tutorial's step `$2` on screen `$1` points at, once shown:
# the control's own button, on the screen or in its popup.
target() {
    when "$1" "(s['screen']['buttons'] if s['tutorial']['target'].split()[0] == '$1' else s['screen']['popups'][s['tutorial']['target'].split()[0]])[s['tutorial']['target'].split()[1]] if s['tutorial'] and s['tutorial']['step'] == '$2' and s['tutorial']['target'] else None"
}

read -r x y < <(when HomeScreen 's["screen"]["buttons"]["play"]')
click "$x" "$y"
case $chain in
journey)
    when MainScreen 's["tutorial"]["text"] == "Welcome to Tortenby, let'"'"'s take a journey to explore the mystery." and "map" not in s["screen"]["buttons"]'
    picture
    # The real map button hides under the welcome's copy of it.
    read -r x y < <(when MainScreen 's["screen"]["buttons"]["mapButton"]')
    click "$x" "$y"
    when LevelScreen 's["tutorial"]["text"] == "Let'"'"'s start with level 1."'
    read -r x y < <(target LevelScreen TutSelectLevel)
    click "$x" "$y"
    read -r x y < <(target LevelScreen TutStartFirstLevel)
    click "$x" "$y"
    when GameScreen 's["level"] == 1 and s["state"] == "playing"'
    ;;
store)
    when MainScreen 's["tutorial"]["step"] == "TutUnlock"'
    picture
    ;;
cake)
    read -r x y < <(target MainScreen TutBuyCake)
    click "$x" "$y"
    when MainScreen 's["tutorial"]["target"] == "CakeLibraryPopup upgrade"'
    picture
    ;;
superbomb)
    read -r x y < <(when MainScreen 's["screen"]["buttons"]["map"]')
    click "$x" "$y"
    when LevelScreen 's["tutorial"]["step"] == "TutSelectLevel2"'
    picture
    ;;
esac
INSIDE

run() {
    local chain=$1 prefs=$2 shot=$3 data=$work/$1
    mkdir -p "$data"
    echo "$prefs" >"$data/prefs.json"
    xvfb-run -a -s "-screen 0 1400x1400x24" bash "$work/inside.sh" "$game" "$levels" "$data" \
        "$size" "$(cd "$(dirname "$0")" && pwd)/e2e_lib.sh" "$chain" "$shot"
}

welcome=${shots:+$shots/tutorial_welcome.png}
run journey '{"float": {}, "int": {}, "string": {}}' "$welcome"
python3 - "$work/journey/prefs.json" <<'CHECK'
import json, sys
prefs = json.load(open(sys.argv[1]))["int"]
wanted = {"tut_firstPlay": 1, "tut_firstLevel": 1, "tut_firstGame": 1}
wrong = {k: prefs.get(k) for k, v in wanted.items() if prefs.get(k) != v}
if wrong:
    sys.exit("the welcome and level 1 were not stored as tapped: %r" % wrong)
print("welcome -> map -> level 1 with real clicks on the tutorial's targets")
CHECK

if [[ -n $shots ]]; then
    run store '{"float": {}, "int": {"next_level": 5, "tut_firstPlay": 1}, "string": {}}' \
        "$shots/tutorial_store_unlock.png"
    run cake '{"float": {}, "int": {"next_level": 8, "tut_firstPlay": 1, "tut_unlockLab": 1}, "string": {}}' \
        "$shots/tutorial_cake_step.png"
    run superbomb '{"float": {}, "int": {"next_level": 11, "tut_firstPlay": 1, "tut_unlockShop": 1, "tut_buyPowerup": 1, "tut_backShop": 1, "tut_firstLevel": 1}, "string": {}}' \
        "$shots/tutorial_super_bomb.png"
    ls "$shots"/tutorial_{welcome,store_unlock,cake_step,super_bomb}.png
fi
