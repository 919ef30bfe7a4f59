#!/usr/bin/env python3
"""Designs the cake recipes' ingredient costs from the shipped levels and writes them as the
"recipesData" of assets/catalogue/CakeGameData.json (replacing any there).

Stage j of recipe k aims to be payable at level 10(k-1) + 4, 7, 10 for a player who three-stars
every level (the first recipe's at levels 7, 9 and 12: its stage 1 is ready when the Lab opens at
level 8, and the first levels give little): the recipes together
ask for a share (SHARE at most) of what the levels up to that point give, each stage taking the
four ingredients the player is furthest ahead on. The shares keep the first ten recipes within
what either half of the levels (odd or even) gives, so a player who three-stars every other
level still completes half the library.
"""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent / "assets"
NAMES = ["Cake", "Cupcake", "Donut", "Choco", "Egg", "Flour", "Milk", "Sugar"]
SLOTS = 4
SHARE = 0.8
COLLECT = 4  # GoalType CollectCollectibles


def supply():
    """Cumulative ingredients after each level: entry L holds the totals of levels 1..L."""
    totals = [dict.fromkeys(NAMES, 0)]
    for n in range(1, 201):
        level = json.loads((ROOT / "levels" / f"{n}.json").read_text())
        row = dict(totals[-1])
        for goal in level.get("Goals", []):
            if goal.get("Type") == COLLECT:
                row[NAMES[goal["CollectibleType"] - 1]] += goal["Amount"]
        totals.append(row)
    return totals


def half_supply(parity):
    """What the odd (1) or even (0) levels alone give, in all."""
    totals = dict.fromkeys(NAMES, 0)
    for n in range(1, 201):
        if n % 2 != parity:
            continue
        level = json.loads((ROOT / "levels" / f"{n}.json").read_text())
        for goal in level.get("Goals", []):
            if goal.get("Type") == COLLECT:
                totals[NAMES[goal["CollectibleType"] - 1]] += goal["Amount"]
    return totals


def design():
    have = supply()
    # A player of either half of the levels must pay the first ten recipes (what the levels up to
    # 100 pay for) out of what that half gives in all: the levels hand out some ingredients
    # mostly on odd levels (Sugar), so those get a smaller share.
    low = {e: min(half_supply(0)[e], half_supply(1)[e]) for e in NAMES}
    share = {e: min(SHARE, 0.9 * low[e] / max(1, have[100][e])) for e in NAMES}
    spent = dict.fromkeys(NAMES, 0)
    recipes = []
    for k in range(1, 21):
        stages = []
        for j, offset in enumerate((4, 7, 10)):
            target = (7, 9, 12)[j] if k == 1 else 10 * (k - 1) + offset
            owed = {e: max(0, int(share[e] * have[target][e]) - spent[e]) for e in NAMES}
            chosen = sorted((e for e in NAMES if owed[e] > 0), key=lambda e: (-owed[e], NAMES.index(e)))
            if not chosen:
                # The first levels give little: ask for one of what the player is furthest ahead on.
                lead = max(NAMES, key=lambda e: (have[target][e] - spent[e], -NAMES.index(e)))
                owed[lead] = 1
                chosen = [lead]
            chosen = sorted(chosen[:SLOTS], key=NAMES.index)
            unlock = [{"ElementID": e, "Amount": owed[e]} for e in chosen]
            for e in chosen:
                spent[e] += owed[e]
            fillers = [e for e in NAMES if e not in chosen]
            unlock += [{"ElementID": e, "Amount": 0} for e in fillers[:SLOTS - len(unlock)]]
            stages.append({"Level": target, "Icon": f"cake_{k}_{j + 1}", "Recipe": f"cake_card_{k}",
                           "Unlock": unlock})
        recipes.append({"Name": f"Cake{k}", "Number": k - 1, "Items": stages})
    return recipes


def main():
    path = ROOT / "catalogue" / "CakeGameData.json"
    text = path.read_text()
    marker = ',\n  "recipesData"'
    if marker in text:
        text = text[:text.index(marker)] + "\n}\n"
    body = text.rstrip()
    assert body.endswith("}")
    lines = []
    for r in design():
        stages = []
        for s in r["Items"]:
            unlock = ", ".join(f'{{"ElementID": "{u["ElementID"]}", "Amount": {u["Amount"]}}}'
                               for u in s["Unlock"])
            stages.append(f'        {{"Level": {s["Level"]}, "Icon": "{s["Icon"]}", '
                          f'"Recipe": "{s["Recipe"]}",\n         "Unlock": [{unlock}]}}')
        lines.append(f'    {{"Name": "{r["Name"]}", "Number": {r["Number"]}, "Items": [\n'
                     + ",\n".join(stages) + "\n    ]}")
    path.write_text(body[:-1].rstrip() + marker + ": [\n" + ",\n".join(lines) + "\n  ]\n}\n")


if __name__ == "__main__":
    main()
