#!/usr/bin/env bash
# Opens the developer panel with its key under Xvfb and sets the coins with real clicks and
# typing, then checks the stored balance. The panel is the build's own (debug builds carry it).
# Usage: developer_panel.sh <crumbfold binary> <level.json>
set -euo pipefail
game=$1
level=$2
session_lib=$(cd "$(dirname "$0")" && pwd)/game_session.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/inside.sh" <<'INSIDE'
set -euo pipefail
game=$1; level=$2; work=$3; lib=$4
source "$lib"
start_game --developer
wait_first_state
xdotool key --window "$wid" F12
sleep 0.5
# The panel opens under its button at the top left; the coin field is its second row.
xdotool mousemove --window "$wid" 70 101 click 1
sleep 0.3
xdotool type --delay 50 "777"
xdotool mousemove --window "$wid" 208 101 click 1
for _ in $(seq 50); do
    grep -q '"num_coins": *777' "$work/data/prefs.json" 2>/dev/null && exit 0
    sleep 0.1
done
echo "the coins were not set"; cat "$work/data/prefs.json"; cat "$work/game.log"
exit 1
INSIDE
xvfb-run -a -s "-screen 0 600x1000x24" bash "$work/inside.sh" "$game" "$level" "$work" "$session_lib"
