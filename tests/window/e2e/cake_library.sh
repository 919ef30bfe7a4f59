#!/usr/bin/env bash
# The cake library under Xvfb with real pointer events: home -> village -> map -> the cake
# button, then the upgrade button bakes stage 1 of Cake1 from a stock that pays it exactly; the
# database must then hold Cake1 at level 1 and none of those ingredients. With an output folder
# it also writes the screenshots of the library: on first opening, with a stage ready to bake,
# and with a finished recipe.
# Usage: cake_library.sh <crumbfold binary> [screenshot folder] [WxH]
set -euo pipefail
game=$1
out=${2:-}
size=${3:-540x960}
shipped=$(dirname "$game")/assets/db/Crumbfold.db
catalogue=$(cd "$(dirname "$0")/../../.." && pwd)/assets/catalogue/CakeGameData.json
work=$(mktemp -d)
e2e_lib=$(cd "$(dirname "$0")" && pwd)/e2e_lib.sh
trap 'rm -rf "$work"' EXIT

cat > "$work/inside.sh" <<'INSIDE'
set -euo pipefail
game=$1; data=$2; size=$3; shot=$4; bake=$5; lib=$6
SDL_AUDIODRIVER=dummy "$game" --seed 7 --data-dir "$data" --state-file "$data/state.jsonl" \
    --size "$size" >"$data/game.log" 2>&1 &
pid=$!
source "$lib"
trap 'stop_game "$pid"' EXIT
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Crumbfold$' | head -n 1)
work=$data
read -r x y < <(when HomeScreen 's["screen"]["buttons"]["play"]')
click "$x" "$y"
read -r x y < <(when MainScreen 's["screen"]["buttons"]["map"]')
click "$x" "$y"
read -r x y < <(when LevelScreen 's["screen"]["buttons"]["cake"]')
click "$x" "$y"
read -r x y < <(when LevelScreen 's["screen"]["popups"]["CakeLibraryPopup"]["close"]')
if [[ -n $shot ]]; then
    sleep 1
    import -window "$wid" "$shot"
fi
if [[ $bake == bake ]]; then
    read -r x y < <(when LevelScreen 's["screen"]["popups"]["CakeLibraryPopup"]["upgrade"]')
    click "$x" "$y"
    sleep 1
fi
INSIDE

# A fresh data folder whose database holds `stock` (ingredient=amount ...) and `rows`
# (CakeN=level ...); the rating reminder, the village's welcome and the first-game dialog already
# seen.
prepare() {
    local data=$1; shift
    mkdir -p "$data"
    cp "$shipped" "$data/Crumbfold.db"
    python3 - "$data" "$@" <<'PREP'
import json, sqlite3, sys, time
data = sys.argv[1]
db = sqlite3.connect(data + "/Crumbfold.db")
for item in sys.argv[2:]:
    name, value = item.split("=")
    if name.startswith("Cake") and name[4:].isdigit():
        db.execute("INSERT INTO CakeShopRecipe (CakeID, Level) VALUES (?, ?)", (name, int(value)))
    else:
        db.execute("UPDATE CakeElementCollect SET Amount = ? WHERE ElementID = ?", (int(value), name))
db.commit()
rated = int((time.time() + 62135596800) * 10**7) | (1 << 62)
json.dump({"float": {}, "int": {"tut_firstGame": 1, "tut_firstPlay": 1, "first_levelScreen": 1,
                                "next_level": 9},
           "string": {"rateus": str(rated), "game_version": "1.1.0"}}, open(data + "/prefs.json", "w"))
PREP
}
run() {
    xvfb-run -a -s "-screen 0 1400x1400x24" bash "$work/inside.sh" "$game" "$1" "$size" "$2" "$3" "$e2e_lib"
}

# The player holds exactly what stage 1 of Cake1 asks for, and 2 cakes it does not ask for.
cost=$(python3 - "$catalogue" <<'COST'
import json, sys
stage = json.load(open(sys.argv[1]))["recipesData"][0]["Items"][0]["Unlock"]
print(" ".join("%s=%d" % (u["ElementID"], u["Amount"]) for u in stage if u["Amount"] > 0))
COST
)
# shellcheck disable=SC2086
prepare "$work/bake" $cost Cake=2
run "$work/bake" "${out:+$out/cake_library_ready.png}" bake
# shellcheck disable=SC2086
python3 - "$work/bake/Crumbfold.db" $cost <<'CHECK'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
level = db.execute("SELECT Level FROM CakeShopRecipe WHERE CakeID = 'Cake1'").fetchall()
stock = dict(db.execute("SELECT ElementID, Amount FROM CakeElementCollect"))
want = {item.split("=")[0]: 0 for item in sys.argv[2:]}
want["Cake"] = 2
if level != [(1,)] or any(stock[k] != v for k, v in want.items()):
    sys.exit("after the bake: Cake1 rows %r, stock %r" % (level, stock))
print("stage 1 of Cake1 baked with real clicks; the stock that paid it is spent")
CHECK

if [[ -n $out ]]; then
    prepare "$work/first"
    run "$work/first" "$out/cake_library_first_opening.png" no
    prepare "$work/finished" Cake1=3 Cake2=0
    run "$work/finished" "$out/cake_library_finished.png" no
    echo "$out/cake_library_first_opening.png $out/cake_library_ready.png $out/cake_library_finished.png"
fi
