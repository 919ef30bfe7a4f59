#!/usr/bin/env bash
# Redraws the pictures in docs/screenshots/ from a build: the game screen offscreen, the screens
# outside a level under Xvfb.
# A release build: a debug build's window shows the developer panel's button.
# Usage: scripts/screenshots.sh [build dir, default build/release]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$root/build/release}/crumbfold
out=$root/docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name level size tutorials(on|off) seconds
shots=(
    "game_screen_mid_level 21 540x960 off 6"
    "game_screen_ratio43 46 768x1024 off 6"
    "game_screen_ratio189 61 540x1080 off 6"
    "game_screen_ratio198 81 540x1170 off 6"
    "tutorial_first_game 1 540x960 on 3"
    "tutorial_introduction 6 540x960 on 3"
)
for shot in "${shots[@]}"; do
    read -r name level size tutorials seconds <<<"$shot"
    data=$work/$name
    mkdir -p "$data"
    if [[ $tutorials == off ]]; then
        # The first-game dialog only shows on a fresh install.
        printf '{"float": {}, "int": {"tut_firstGame": 1}, "string": {}}\n' >"$data/prefs.json"
    else
        printf '{"float": {}, "int": {"next_level": %d}, "string": {}}\n' "$level" >"$data/prefs.json"
    fi
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --level "$level" --seed 5 \
        --data-dir "$data" --size "$size" --screenshot "$out/$name.png" --after "$seconds" \
        >"$data/game.log" 2>&1 || { cat "$data/game.log"; exit 1; }
    echo "$out/$name.png"
done

# The home screen and the village, on a 16:9 and a 4:3 screen: reached with real clicks under Xvfb
# (the state file says where the buttons are) and captured from the window.
cat > "$work/outside.sh" <<'INSIDE'
set -euo pipefail
game=$1; data=$2; size=$3; out=$4; tag=$5
SDL_AUDIODRIVER=dummy "$game" --seed 5 --data-dir "$data" --state-file "$data/state.jsonl" \
    --size "$size" >"$data/game.log" 2>&1 &
pid=$!
trap 'kill -TERM $pid 2>/dev/null || true; wait $pid 2>/dev/null || true' EXIT
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Crumbfold$' | head -n 1)
button() {
    for _ in $(seq 300); do
        if python3 - "$data/state.jsonl" "$1" "$2" <<'FIND'; then return 0; fi
import json, sys
try:
    lines = open(sys.argv[1]).read().splitlines()
except FileNotFoundError:
    sys.exit(1)
for line in reversed(lines):
    state = json.loads(line)
    if state.get("current") == sys.argv[2] and sys.argv[3] in state["screen"]["buttons"]:
        print(*state["screen"]["buttons"][sys.argv[3]])
        sys.exit(0)
    sys.exit(1)
sys.exit(1)
FIND
        sleep 0.1
    done
    echo "no $1 $2 button"; cat "$data/game.log"; exit 1
}
shot() {
    sleep 1
    import -window "$wid" "$out/$1_$tag.png"
    echo "$out/$1_$tag.png"
}
button HomeScreen play >/dev/null
shot home_screen
read -r x y < <(button HomeScreen play)
xdotool mousemove --window "$wid" "$x" "$y" click 1
read -r x y < <(button MainScreen map)
shot village_screen
INSIDE
# The level map's own pictures come from crumbfold-map-gallery.
for shot in "540x960 ratio169" "768x1024 ratio43"; do
    read -r size tag <<<"$shot"
    data=$work/outside_$tag
    mkdir -p "$data"
    # A player some way in: level 23 is next, the first levels played.
    python3 - "$data/prefs.json" <<'PREFS'
import json, sys, time
ints = {"next_level": 23, "tut_firstGame": 1, "tut_firstPlay": 1, "first_levelScreen": 1}
for level in range(1, 23):
    ints["level_stars_%d" % level] = 1 + level % 3
# The rating reminder was shown just now (UTC ticks since 0001-01-01, bit 62 marks UTC).
rated = int((time.time() + 62135596800) * 10**7) | (1 << 62)
json.dump({"float": {}, "int": ints, "string": {"rateus": str(rated)}}, open(sys.argv[1], "w"))
PREFS
    xvfb-run -a -s "-screen 0 1400x1400x24" bash "$work/outside.sh" "$game" "$data" "$size" "$out" \
        "$tag"
done

# The cake library on first opening, with a stage ready to bake and with a finished recipe.
bash "$root/tests/window/e2e/cake_library.sh" "$game" "$out"

# The bare and the decorated village, the decoration popup and a placement preview.
bash "$root/tests/window/e2e/village_decoration.sh" "$game" 540x960 "$out"

# The village's and the level map's tutorial: the welcome, the Store's unlock, the cake step and
# the Super Bomb step on the map.
bash "$root/tests/window/e2e/tutorial_journey.sh" "$game" "$root/tests/data/journey_levels" "$out"
