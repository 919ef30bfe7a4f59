#!/usr/bin/env bash
# Starts the real game on a level under Xvfb, ends it with SIGTERM once the player could move (as
# a desktop session's logout would) and checks on disk that the level left open cost its life.
# Usage: sigterm_costs_life.sh <crumbfold binary> <level.json>
set -euo pipefail
game=$1
level=$2
session_lib=$(cd "$(dirname "$0")" && pwd)/game_session.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"
printf '{"float": {}, "int": {"num_lives": 5}, "string": {"game_version": "1.1.0"}}\n' \
    >"$work/data/prefs.json"

cat > "$work/inside.sh" <<'INSIDE'
set -euo pipefail
game=$1; level=$2; work=$3; lib=$4
source "$lib"
start_game
wait_first_state
kill -TERM "$pid"
# The exit code is not the point (a sanitizer build reports the system libraries' leaks in it):
# what was stored is.
wait "$pid" || true
trap - EXIT
INSIDE

xvfb-run -a -s "-screen 0 720x1280x24" bash "$work/inside.sh" "$game" "$level" "$work" \
    "$session_lib"

python3 - "$work/data/prefs.json" "$work/game.log" <<'CHECK'
import json, sys
lives = json.load(open(sys.argv[1]))["int"].get("num_lives")
if lives != 4:
    print(open(sys.argv[2]).read())
    sys.exit("SIGTERM mid-level left num_lives at %r, not 4" % lives)
print("SIGTERM mid-level cost a life: num_lives 5 -> 4")
CHECK
