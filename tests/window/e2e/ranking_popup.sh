#!/usr/bin/env bash
# The game against the local PlayFab-compatible server under Xvfb with real pointer events: a
# returning player's home screen signs in silently (Facebook button), the village's map button,
# the map's ranking button, and the popup fills with the server's ten rows and the player's own
# row, every one with its picture. The filled popup is compared with the committed reference
# (RMSE tolerance as in screenshot_matches.sh); UPDATE_REFERENCE=1 rewrites it instead. The server
# listens on an ephemeral loopback port.
# Usage: ranking_popup.sh <crumbfold binary> <crumbfold-local-backend binary> <reference.png>
set -euo pipefail
game=$1
backend=$2
reference=$3
tolerance=0.04
device=e2e0123456789abcdef0123456789ab
work=$(mktemp -d)
server=
cleanup() {
    if [[ -n "$server" ]]; then
        kill -TERM "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/data"

"$backend" --port 0 --device "$device" >"$work/backend.log" 2>&1 &
server=$!
url=
for _ in $(seq 100); do
    url=$(sed -n 's/^Local PlayFab server on \(http:\/\/127\.0\.0\.1:[0-9]*\)$/\1/p' "$work/backend.log")
    [[ -n "$url" ]] && break
    sleep 0.1
done
[[ -n "$url" ]] || { echo "the local server did not start"; cat "$work/backend.log"; exit 1; }

# A player who signed in with Facebook before, on the device the server knows, past the
# tutorials' first steps.
python3 - "$work/data" "$url" "$device" <<'SETUP'
import json, sys
data, url, device = sys.argv[1:]
json.dump({"TitleId": "LOCAL", "BaseUrl": url}, open(data + "/playfab.json", "w"))
json.dump({"int": {"loginFBSuccess": 1, "tut_firstPlay": 1, "tut_firstLevel": 1}, "float": {}, "string": {"playfab_device_id": device}},
          open(data + "/prefs.json", "w"))
SETUP

cat > "$work/inside.sh" <<'INSIDE'
set -euo pipefail
game=$1; work=$2; lib=$3
SDL_AUDIODRIVER=dummy "$game" --seed 7 --data-dir "$work/data" --state-file "$work/state.jsonl" \
    --size 540x960 --screenshot "$work/frame.png" --after 40 >"$work/game.log" 2>&1 &
pid=$!
source "$lib"
trap 'stop_game "$pid"' EXIT
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Crumbfold$' | head -n 1)

read -r x y < <(when HomeScreen 's["screen"]["buttons"]["facebook"]')
click "$x" "$y"
# The sign-in goes out half a second after the press; its answers come while the screens change.
sleep 1
read -r x y < <(when HomeScreen 's["screen"]["buttons"]["play"]')
click "$x" "$y"
read -r x y < <(when MainScreen 's["screen"]["buttons"]["map"]')
click "$x" "$y"
read -r x y < <(when LevelScreen 's["screen"]["buttons"]["ranking"]')
click "$x" "$y"
when LevelScreen 'json.dumps(s["ranking"]) if len(s["ranking"]["rows"]) == 10 and all(r["avatar"] for r in s["ranking"]["rows"]) and s["ranking"]["own"] and s["ranking"]["own"]["avatar"] else None' \
    > "$work/ranking.json"
# The screenshot is taken at 40 s of game time and ends the game.
# The exit status is not this test's: the sanitizer build reports leaks of the system's display
# libraries (dbus, the GL driver) at exit, which the other window tests never reach.
wait $pid || true
trap - EXIT
if [[ ! -s "$work/frame.png" ]]; then
    echo "the game ended without its screenshot"; tail -n 40 "$work/game.log"; exit 1
fi
INSIDE

lib=$(cd "$(dirname "$0")" && pwd)/e2e_lib.sh
xvfb-run -a -s "-screen 0 1400x1400x24" bash "$work/inside.sh" "$game" "$work" "$lib"

python3 - "$work/ranking.json" <<'CHECK'
import json, sys
ranking = json.load(open(sys.argv[1]))
names = [r["name"] for r in ranking["rows"]]
expected = ["Maple", "Juniper", "Bramble", "Clover", "Hazel", "Sorrel", "Tansy", "Yarrow", "Wren", "Fennel"]
problems = []
if names != expected:
    problems.append("rows %r" % names)
if [r["rank"] for r in ranking["rows"]] != list(range(1, 11)):
    problems.append("ranks %r" % [r["rank"] for r in ranking["rows"]])
own = ranking["own"]
if own["name"] != "You" or own["value"] != 9:
    problems.append("own row %r" % own)
if problems:
    sys.exit("the leaderboard is not the server's: " + "; ".join(problems))
print("ten rows and the own row (rank %d) with pictures" % own["rank"])
CHECK

source "$lib"
matches_reference "$work/frame.png" "$reference" "$tolerance"
