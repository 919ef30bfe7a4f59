#!/usr/bin/env bash
# Plays a level in the real game under Xvfb with real pointer events (a chain dragged across three
# cells), closes it, then replays the recording the game left in its data folder's replays/ with
# crumbfold-sim and checks the replay ends on the board the window reached.
# Usage: replay_matches.sh <crumbfold binary> <crumbfold-sim binary> <level.json>
set -euo pipefail
game=$1
sim=$2
level=$3
session_lib=$(cd "$(dirname "$0")" && pwd)/game_session.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/inside.sh" <<'INSIDE'
set -euo pipefail
game=$1; level=$2; work=$3; lib=$4
source "$lib"
start_game
wait_first_state
drag_row_three
for _ in $(seq 100); do
    [[ $(wc -l < "$work/state.jsonl") -ge 2 ]] && break
    sleep 0.1
done
kill -TERM "$pid"
wait "$pid" || true
trap - EXIT
INSIDE

xvfb-run -a -s "-screen 0 720x1280x24" bash "$work/inside.sh" "$game" "$level" "$work" \
    "$session_lib"

shopt -s nullglob
replays=("$work"/data/replays/*.replay)
if [[ ${#replays[@]} -ne 1 ]]; then
    cat "$work/game.log"
    echo "expected one replay in the data folder, found ${#replays[@]}"
    exit 1
fi
"$sim" replay "${replays[0]}" --check >"$work/replayed.json"

python3 - "$work/replayed.json" "${replays[0]}" <<'CHECK'
import json, sys
board = json.loads(open(sys.argv[1]).readline())
frames = sum(1 for _ in open(sys.argv[2])) - 1
level = json.loads(open(sys.argv[2]).readline())["levelFile"]
# The drag was played, not only the opening: a move is spent.
if board.get("moves") != level["Moves"] - 1:
    sys.exit("the replayed board has %r moves left, not %d" % (board.get("moves"), level["Moves"] - 1))
print("replay of %d frames ends on the window's board: moves %d, score %d"
      % (frames, board["moves"], board["score"]))
CHECK
