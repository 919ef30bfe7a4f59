#!/usr/bin/env bash
# Redraws the game-screen pictures in docs/screenshots/ from a build, offscreen.
# Usage: scripts/screenshots.sh [build dir, default build/dev]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$root/build/dev}/crumbfold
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
