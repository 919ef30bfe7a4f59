#!/usr/bin/env bash
# The Facebook device sign-in in the window under Xvfb with real pointer events, against the local
# PlayFab and Facebook servers on ephemeral loopback ports: the home screen's Facebook button, the
# popup's code, which the test enters on the local Facebook server's verification page as the
# player would in a browser; then the player's name and picture above the home screen's button,
# the button in its signed-in look and the picture on the level map's marker, read from the state
# file and, for the picture, its colour counted on screenshots of both screens.
# Usage: facebook_sign_in.sh <crumbfold binary> <crumbfold-local-backend binary>
set -euo pipefail
game=$1
backend=$2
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

"$backend" --port 0 --facebook --poll-interval 1 >"$work/backend.log" 2>&1 &
server=$!
for _ in $(seq 100); do
    grep -q '^Enter the game' "$work/backend.log" && break
    sleep 0.1
done
grep -q '^Enter the game' "$work/backend.log" || {
    echo "the local servers did not start"; cat "$work/backend.log"; exit 1
}
# The tool prints the two settings files' contents.
sed -n '/in playfab.json/{n;s/^ *//p}' "$work/backend.log" >"$work/data/playfab.json"
sed -n '/in facebook.json/{n;s/^ *//p}' "$work/backend.log" >"$work/data/facebook.json"
# Past the tutorials' first steps, which would dim the village's map button and the map.
echo '{"float": {}, "int": {"tut_firstPlay": 1, "tut_firstLevel": 1}, "string": {}}' \
    >"$work/data/prefs.json"
verify=$(sed -n 's/^Enter the game.s sign-in code at \(http:\/\/127\.0\.0\.1:[0-9]*\/device\)$/\1/p' \
    "$work/backend.log")
[[ -n "$verify" ]] || { echo "no verification page"; cat "$work/backend.log"; exit 1; }

cat > "$work/inside.sh" <<'INSIDE'
set -euo pipefail
game=$1; work=$2; lib=$3; verify=$4
SDL_AUDIODRIVER=dummy "$game" --seed 7 --data-dir "$work/data" --state-file "$work/state.jsonl" \
    --size 540x960 >"$work/game.log" 2>&1 &
pid=$!
source "$lib"
trap 'stop_game "$pid"' EXIT
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Crumbfold$' | head -n 1)

read -r x y < <(when HomeScreen 's["screen"]["buttons"]["facebook"] if s["facebook"]["state"] == "signedOut" else None')
click "$x" "$y"
code=$(when HomeScreen 's["facebookLogin"]["code"] if "FacebookLoginPopup" in s["popups"] else None')
# The player, in a browser: the code entered on the page the popup names.
python3 -c 'import sys, urllib.parse, urllib.request
urllib.request.urlopen(sys.argv[1], urllib.parse.urlencode({"user_code": sys.argv[2]}).encode(), 10)' \
    "$verify" "$code"
when HomeScreen 'json.dumps([s["facebook"], s["home"]]) if s["facebook"]["state"] == "signedIn" and s["home"]["avatar"] and s["home"]["facebookButton"] == "signedIn" and not s["popups"] else None' \
    >"$work/home.json"
sleep 0.5
import -window "$wid" "$work/home.png"
read -r x y < <(when HomeScreen 's["screen"]["buttons"]["play"]')
click "$x" "$y"
read -r x y < <(when MainScreen 's["screen"]["buttons"]["map"]')
click "$x" "$y"
when LevelScreen 'json.dumps([s["facebook"], s["map"]["facebookAvatar"]]) if s["map"]["facebookAvatar"] and s["map"]["scrolling"] else None' \
    >"$work/map.json"
# The map at rest, as the window shows it.
sleep 0.5
import -window "$wid" "$work/map.png"
INSIDE

lib=$(cd "$(dirname "$0")" && pwd)/e2e_lib.sh
xvfb-run -a -s "-screen 0 1400x1400x24" bash "$work/inside.sh" "$game" "$work" "$lib" "$verify"

python3 - "$work/home.json" "$work/map.json" <<'CHECK'
import json, sys
(facebook, home), (mapFacebook, avatar) = (json.load(open(f)) for f in sys.argv[1:3])
problems = []
if home["name"] != "Rowan Ash" or not home["avatar"]:
    problems.append("above the home screen's button: %r" % home)
for where, fb in (("home screen", facebook), ("level map", mapFacebook)):
    if fb["name"] != "Rowan Ash" or not fb["avatar"] or not fb["picture"]:
        problems.append("%s: %r" % (where, fb))
if not avatar:
    problems.append("the map's marker wears the default picture")
if problems:
    sys.exit("the signed-in player does not show: " + "; ".join(problems))
print("signed in as %s; the button looks signed in; the map wears the picture" % facebook["name"])
CHECK

# The picture's colour (230, 40, 170), which nothing else on these screens wears, where the
# picture shows: above the home screen's button and on the map's marker.
for screen in home map; do
    shown=$(convert "$work/$screen.png" -alpha off -fuzz 6% -fill black +opaque 'rgb(230,40,170)' \
        -fill white -opaque 'rgb(230,40,170)' -format '%[fx:round(mean*w*h)]' info:)
    echo "pixels of the Facebook picture on the $screen screen: $shown"
    if (( shown < 400 )); then
        cp "$work/$screen.png" "${TMPDIR:-/tmp}/facebook_sign_in_$screen.png"
        echo "the $screen screen does not show the picture (frame kept in ${TMPDIR:-/tmp}/facebook_sign_in_$screen.png)"
        exit 1
    fi
done
