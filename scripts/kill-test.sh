#!/usr/bin/env bash
# Kills the simulator while it wins real levels and checks what it leaves behind.
#   scripts/kill-test.sh <trials> [build dir]        (build dir: build/dev)
# Each trial starts from an empty data folder and plays a three-star win of a level with an
# ingredient goal through the game screen (moves found by the bot), killed with SIGKILL either at
# one of its durable steps (CRUMBFOLD_KILL_AT: each file sync, rename and database commit) or at a
# random instant. A start with no moves then recovers the folder, the win is replayed in full,
# and the checks run: the preferences parse and load without a repair, PRAGMA integrity_check is
# ok, progress never goes backwards, no win is torn (next level, stars, score, reward flag, coins
# and the ingredient all there or none), nothing is paid twice. Prints the table; fails on any
# damage.
set -euo pipefail

trials=${1:?usage: kill-test.sh <trials> [build dir]}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${2:-$root/build/dev}" && pwd)
sim="$build/crumbfold-sim"
[[ -x "$sim" ]] || { echo "kill-test: no $sim" >&2; exit 2; }
command -v sqlite3 >/dev/null || { echo "kill-test: needs sqlite3" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/crumbfold-kill-XXXXXX")
trap 'rm -rf "$work"' EXIT

status=0
python3 - "$sim" "$root" "$work" "$trials" <<'PY' || status=$?
import json, os, random, re, signal, sqlite3, subprocess, sys, time

sim, root, work, trials = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
MASK = (1 << 64) - 1
INGREDIENTS = ["None", "Cake", "Cupcake", "Donut", "Choco", "Egg", "Flour", "Milk", "Sugar"]

def mix(v):
    v = (v + 0x9e3779b97f4a7c15) & MASK
    v = ((v ^ (v >> 30)) * 0xbf58476d1ce4e5b9) & MASK
    v = ((v ^ (v >> 27)) * 0x94d049bb133111eb) & MASK
    return v ^ (v >> 31)

def winning_script(level):
    """The bot's first play of `level`, as simulator commands, and the seed that deals its board."""
    seed = mix(mix(mix(1) ^ level) ^ 0)
    out = subprocess.run([sim, "bot", "--levels", str(level), "--plays", "1", "--trace"],
                         capture_output=True, text=True, check=True).stdout
    lines = []
    for line in out.splitlines():
        m = re.match(r"move \d+: chain ([\d, ]+) \|", line)
        if m:
            lines += ["swipe " + m.group(1).strip(), "settle"]
        elif line.startswith("move "):
            return None  # a powerup move; not replayed here
    if "stars 0/0/0/1" not in out:
        return None
    # The win popup and the end-of-level boosters take up to about 15 s.
    return seed, "\n".join(lines + ["wait 16", "settle"]) + "\n"

levels = {}
for number in (7, 24, 29):
    found = winning_script(number)
    if found:
        data = json.load(open(os.path.join(root, "assets", "levels", f"{number}.json")))
        goals = [(INGREDIENTS[g["CollectibleType"]], g["Amount"]) for g in data["Goals"]
                 if g["Type"] == 4]
        levels[number] = {"seed": found[0], "script": found[1], "reward": data["RewardCoins"],
                          "goals": goals}
if not levels:
    sys.exit("kill-test: the bot found no three-star win to replay")
initial_coins = json.load(open(os.path.join(root, "assets", "config",
                                            "GameConfiguration.json")))["InitialCoins"]

def run(folder, level, script, env_extra=None, kill_after=None, first=False):
    info = levels[level]
    path = os.path.join(folder, "script.txt")
    with open(path, "w") as f:
        f.write(script)
    args = [sim, "run", "--level", str(level), "--seed", str(info["seed"]), "--data-dir", folder,
            "--script", path]
    if first:
        args += ["--pref", f"next_level={level}"]
    env = dict(os.environ, **(env_extra or {}))
    proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env,
                            text=True)
    if kill_after is not None:
        try:
            proc.wait(timeout=kill_after)
        except subprocess.TimeoutExpired:
            proc.send_signal(signal.SIGKILL)
    _, err = proc.communicate(timeout=600)
    return proc.returncode, err

def count_points(level):
    folder = os.path.join(work, "count")
    os.makedirs(folder, exist_ok=True)
    _, err = run(folder, level, levels[level]["script"], {"CRUMBFOLD_TRACE_CRASH_POINTS": "1"},
                 first=True)
    subprocess.run(["rm", "-rf", folder])
    return len(re.findall(r"^crash point \d+", err, re.M))

def state(folder, level):
    """What the folder holds, or a list of damage."""
    damage = []
    prefs = {}
    path = os.path.join(folder, "prefs.json")
    if os.path.exists(path):
        try:
            doc = json.load(open(path))
            for section in doc.values():
                prefs.update(section)
        except ValueError as e:
            damage.append(f"prefs.json does not parse: {e}")
    amounts = {}
    db = os.path.join(folder, "Crumbfold.db")
    if os.path.exists(db):
        con = sqlite3.connect(db)
        check = con.execute("PRAGMA integrity_check").fetchall()
        if check != [("ok",)]:
            damage.append(f"integrity_check: {check}")
        else:
            amounts = dict(con.execute("SELECT ElementID, Amount FROM CakeElementCollect"))
        con.close()
    return prefs, amounts, damage

def judge(prefs, amounts, level):
    """Torn and paid-twice findings for one level's win. A win is whole at any number of stars:
    two stars stored at the winning move and no more (the boosters' score came after the kill)
    is a whole win; stars without the unlock or score, or three stars without the reward, coins
    and ingredient (or those without three stars), are torn."""
    info = levels[level]
    stars = prefs.get(f"level_stars_{level}")
    coins = prefs.get("num_coins", initial_coins)
    credited = [amounts.get(name, 0) for name, _ in info["goals"]]
    due = [amount for _, amount in info["goals"]]
    three = stars == 3
    expected = {
        "next level": stars is not None,
        "score": stars is not None,
        "reward flag": three,
        "coins": three,
        "ingredient": three,
    }
    found = {
        "next level": prefs.get("next_level") == level + 1,
        "score": f"level_score_{level}" in prefs,
        "reward flag": prefs.get(f"level_reward_{level}") == 1,
        "coins": coins == initial_coins + info["reward"],
        "ingredient": credited == due,
    }
    torn = [name for name in expected if expected[name] != found[name]]
    twice = []
    if coins > initial_coins + info["reward"]:
        twice.append("coins")
    if any(c > d for c, d in zip(credited, due)):
        twice.append("ingredient")
    return stars is not None, torn, twice

def deal_again(folder):
    """The replay is dealt the first play's board: the colour choice stored by that play goes."""
    path = os.path.join(folder, "prefs.json")
    if not os.path.exists(path):
        return
    doc = json.load(open(path))
    ints = doc.get("int", {})
    for key in [k for k in ints if k.startswith("available_colors") or k == "num_available_colors"]:
        del ints[key]
    with open(path, "w") as f:
        json.dump(doc, f)

def full_run_seconds(level):
    folder = os.path.join(work, "time")
    os.makedirs(folder, exist_ok=True)
    start = time.monotonic()
    run(folder, level, levels[level]["script"], first=True)
    subprocess.run(["rm", "-rf", folder])
    return time.monotonic() - start

points = {level: count_points(level) for level in levels}
seconds = {level: full_run_seconds(level) for level in levels}
rng = random.Random(int(os.environ.get("KILL_TEST_SEED", "1")))
table = {"trials": 0, "at a durable step": 0, "at a random instant": 0, "killed": 0,
         "win stored at the kill": 0, "damaged": 0, "torn": 0, "paid twice": 0,
         "went backwards": 0}
problems = []
for trial in range(trials):
    level = rng.choice(sorted(levels))
    info = levels[level]
    folder = os.path.join(work, f"t{trial}")
    os.makedirs(folder)
    if trial % 2 == 0:
        table["at a durable step"] += 1
        at = rng.randint(1, max(points[level], 1))
        code, _ = run(folder, level, info["script"], {"CRUMBFOLD_KILL_AT": str(at)}, first=True)
        how = f"killed at durable step {at}/{points[level]}"
    else:
        table["at a random instant"] += 1
        after = rng.uniform(0.0, seconds[level])
        code, _ = run(folder, level, info["script"], kill_after=after, first=True)
        how = f"killed after {after:.3f} s"
    table["trials"] += 1
    if code == -signal.SIGKILL:
        table["killed"] += 1
    # The next start: opens the folder (redoing a journaled credit) and plays nothing.
    code, err = run(folder, level, "settle\n")
    prefs, amounts, damage = state(folder, level)
    if re.search(r"preferences .*(left out|starting with fresh)|is damaged", err):
        damage.append("the next start repaired: " + err.strip().splitlines()[0])
    won, torn, twice = judge(prefs, amounts, level)
    table["win stored at the kill"] += won
    before = prefs.get("next_level", level)
    # The replay, played to the end: it may add the win, never a second payment.
    deal_again(folder)
    # Killed before the first save: the replay starts where the trial meant to.
    run(folder, level, info["script"], first="next_level" not in prefs)
    prefs2, amounts2, damage2 = state(folder, level)
    won2, torn2, twice2 = judge(prefs2, amounts2, level)
    damage += damage2
    torn += [f"after the replay: {t}" for t in torn2]
    if prefs2.get(f"level_stars_{level}") != 3:
        torn.append("the replayed three-star win is missing")
    twice += twice2
    backwards = prefs2.get("next_level", level) < before or \
        prefs2.get(f"level_stars_{level}", 0) < prefs.get(f"level_stars_{level}", 0)
    for key, found in (("damaged", damage), ("torn", torn), ("paid twice", twice),
                       ("went backwards", backwards)):
        if found:
            table[key] += 1
            problems.append(f"trial {trial} (level {level}, {how}): {key}: {found}")
    subprocess.run(["rm", "-rf", folder])

print(f"durable steps per win: " + ", ".join(f"level {l}: {n}" for l, n in points.items()))
for key, value in table.items():
    print(f"{key:>22}: {value}")
for line in problems[:20]:
    print(line)
sys.exit(1 if problems else 0)
PY
exit "$status"
