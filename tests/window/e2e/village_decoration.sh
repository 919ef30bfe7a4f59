#!/usr/bin/env bash
# The village under Xvfb with real clicks: with the Store built and stars to spend, the Store
# opens the decoration popup, the first tree is bought and applied, and the window shows it at
# its places (the picture differs from the bare village's). After a restart the village looks the
# same as it did after the apply, and the database holds the tree as the one shown.
# With a screenshot folder it also writes the bare and the decorated village, the decoration
# popup and a placement preview there.
# Usage: village_decoration.sh <crumbfold binary> [WxH] [screenshot folder]
set -euo pipefail
game=$1
size=${2:-540x960}
shots=${3:-}
work=$(mktemp -d)
e2e_lib=$(cd "$(dirname "$0")" && pwd)/e2e_lib.sh
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"
cat > "$work/data/prefs.json" <<'PREFS'
{"float": {}, "int": {"next_level": 6, "tut_firstPlay": 1, "tut_unlockStore": 1, "tut_buyDecoration": 1,
 "player_stars": 10}, "string": {"game_version": "1.1.0"}}
PREFS

cat > "$work/inside.sh" <<'INSIDE'
set -euo pipefail
game=$1; work=$2; size=$3; run=$4; lib=$5; shots=$6
SDL_AUDIODRIVER=dummy "$game" --seed 7 --data-dir "$work/data" \
    --state-file "$work/state$run.jsonl" --size "$size" >"$work/game$run.log" 2>&1 &
pid=$!
source "$lib"
trap 'stop_game "$pid"' EXIT
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Crumbfold$' | head -n 1)

state_file=$work/state$run.jsonl
game_log=$work/game$run.log
shot() {
    sleep 1
    import -window "$wid" "$work/$1.png"
}
trees='all(p["item"] == "OakTree" for p in s["village"]["groups"][0]["places"])'

read -r x y < <(when HomeScreen 's["screen"]["buttons"]["play"]')
click "$x" "$y"
if [ "$run" = 1 ]; then
    read -r x y < <(when MainScreen 's["screen"]["buttons"]["Store"]')
    shot bare
    click "$x" "$y"
    # The first row's price button: the oak, first by level and price.
    read -r x y < <(when MainScreen 's["screen"]["popups"]["DecorationPopup"]["PriceTag"]')
    [ -z "$shots" ] || shot decoration_popup
    click "$x" "$y"
    read -r x y < <(when MainScreen 's["screen"]["buttons"]["apply"]')
    [ -z "$shots" ] || shot placement_preview
    click "$x" "$y"
    when MainScreen "$trees and s['village']['overlay'] is None" >/dev/null
    shot applied
else
    when MainScreen "$trees" >/dev/null
    shot restarted
fi
INSIDE

xvfb-run -a -s "-screen 0 1400x1400x24" bash "$work/inside.sh" "$game" "$work" "$size" 1 "$e2e_lib" "$shots"
xvfb-run -a -s "-screen 0 1400x1400x24" bash "$work/inside.sh" "$game" "$work" "$size" 2 "$e2e_lib" "$shots"

differ() { compare -metric AE -fuzz 3% "$1" "$2" null: 2>&1 | cut -d' ' -f1 || true; }
bought=$(differ "$work/bare.png" "$work/applied.png")
kept=$(differ "$work/applied.png" "$work/restarted.png")
python3 - "$work/data/Crumbfold.db" "$bought" "$kept" <<'CHECK'
import sqlite3, sys
rows = sqlite3.connect(sys.argv[1]).execute(
    'SELECT "ExteriorID", "Using" FROM "CakeShopExterior"').fetchall()
bought, kept = float(sys.argv[2]), float(sys.argv[3])
problems = []
if rows != [("OakTree", 1)]:
    problems.append("CakeShopExterior holds %r" % rows)
if bought < 2000:
    problems.append("the village after the apply differs from the bare one in only %d pixels" % bought)
if kept > 200:
    problems.append("the restarted village differs from the decorated one in %d pixels" % kept)
if problems:
    sys.exit("the decoration did not stay: " + "; ".join(problems))
print("bought and applied the oak: %d pixels changed; after a restart %d differ" % (bought, kept))
CHECK
if [ -n "$shots" ]; then
    cp "$work/bare.png" "$shots/village_bare.png"
    cp "$work/applied.png" "$shots/village_decorated.png"
    cp "$work/decoration_popup.png" "$work/placement_preview.png" "$shots/"
fi
