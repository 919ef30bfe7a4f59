# Shared by the end-to-end scripts, sourced inside the Xvfb session. Needs $game, $level, $work;
# $size (WxH) is the window, 540x960 when unset.
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

# Starts the game on the level with a fixed seed, with any further options given; sets $pid and
# $wid and stops the game on exit.
start_game() {
    SDL_AUDIODRIVER=dummy "$game" --level "$level" --seed 7 --data-dir "$work/data" \
        --state-file "$work/state.jsonl" --size "${size:-540x960}" "$@" >"$work/game.log" 2>&1 &
    pid=$!
    trap 'stop_game "$pid"' EXIT
    wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Crumbfold$' | head -n 1)
}

# The first state line comes once the pre-game sequence has handed the board to the player.
wait_first_state() {
    for _ in $(seq 300); do
        [[ -s "$work/state.jsonl" ]] && return 0
        sleep 0.1
    done
    echo "no state written"; cat "$work/game.log"; return 1
}

# Drags with the real pointer across cells (0,3), (1,3), (2,3) of a 4-wide test level, where its
# three Color1 tiles lie.
drag_row_three() {
    local x0 y0 x1 y1 x2 y2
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
}
