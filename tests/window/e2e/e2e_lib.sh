# Helpers of the window end-to-end scripts; source it. `work` is the script's scratch folder,
# holding state.jsonl (the game's --state-file) and game.log, unless `state_file` and `game_log`
# name others; `wid` the game's window.

# Prints what the Python expression `$2` makes of the last state line on screen `$1` once it
# gives something, else fails after a while. The expression sees the line as `s` (and `json`).
when() {
    for _ in $(seq 300); do
        if python3 - "${state_file:-$work/state.jsonl}" "$1" "$2" <<'FIND'; then return 0; fi
import json, sys
try:
    lines = open(sys.argv[1]).read().splitlines()
except FileNotFoundError:
    sys.exit(1)
for line in reversed(lines):
    s = json.loads(line)
    if s.get("current") != sys.argv[2]:
        continue
    try:
        value = eval(sys.argv[3])
    except (KeyError, IndexError, TypeError):
        value = None
    if value:
        print(*value) if isinstance(value, list) else print(value)
        sys.exit(0)
    sys.exit(1)
sys.exit(1)
FIND
        sleep 0.1
    done
    echo "on $1, never: $2"; cat "${game_log:-$work/game.log}"
    tail -n 2 "${state_file:-$work/state.jsonl}" | cut -c1-2000
    return 1
}

# A real click at window pixel ($1, $2), once a popup or screen has finished appearing.
click() {
    sleep 0.4
    xdotool mousemove --window "$wid" "$1" "$2" click 1
}

# Compares the frame $1 with the reference $2 within RMSE $3 (renderers differ by about 2 %);
# UPDATE_REFERENCE=1 rewrites the reference instead. A mismatch leaves <reference>.actual.png.
matches_reference() {
    local frame=$1 reference=$2 tolerance=$3 metric normalised
    if [[ "${UPDATE_REFERENCE:-0}" == 1 ]]; then
        cp "$frame" "$reference"
        echo "reference rewritten: $reference"
        return 0
    fi
    # compare prints "absolute (normalised)" on stderr and exits 1 when the images differ at all.
    metric=$(compare -metric RMSE "$frame" "$reference" null: 2>&1 || true)
    normalised=$(sed -n 's/.*(\([0-9.e-]*\)).*/\1/p' <<<"$metric")
    [[ -n "$normalised" ]] || { echo "compare failed: $metric"; return 1; }
    python3 -c 'import sys; d=float(sys.argv[1]); t=float(sys.argv[2]); print("RMSE %.4f (limit %.2f)" % (d, t)); sys.exit(0 if d <= t else 1)' \
        "$normalised" "$tolerance" || { cp "$frame" "${reference%.png}.actual.png"; return 1; }
}

# Stops the game started as process `$1`: asks it to quit (it saves on SIGTERM) and kills it when it
# has not gone within 10 s, so a game stuck in start-up cannot outlive the test.
stop_game() {
    kill -TERM "$1" 2>/dev/null || return 0
    local state
    for _ in $(seq 100); do
        # A child that has ended stays a zombie until waited for.
        state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null || true)
        [[ -z $state || $state == Z ]] && break
        sleep 0.1
    done
    if [[ -n $state && $state != Z ]]; then
        echo "the game did not quit within 10 s of SIGTERM; killing it" >&2
        kill -KILL "$1" 2>/dev/null || true
    fi
    wait "$1" 2>/dev/null || true
}
