#!/usr/bin/env bash
# Measures the optimised game in a window under Xvfb: start-up against a bare SDL window (window,
# renderer, one present) in the same X server, time to the first frame, CPU per frame while a
# full 9 x 9 board animates, draw calls, CPU while idle, and peak resident memory.
# Where the memory goes is read from /proc/<pid>/smaps a second after each first frame and printed
# by kind of mapping, for the bare window and the game, as medians over the runs.
# Usage: scripts/measure-window.sh [--runs n]   (builds the release preset first; 5 runs)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=5
if [[ ${1:-} == --runs ]]; then
    runs=$2
fi
cmake --preset release >/dev/null
cmake --build --preset release --target crumbfold crumbfold-bare-window >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One start of the bare window and one of the game (on the home screen, as a player meets it),
# each left up a second after its first frame: "<bare ms> <bare kB> <game ms> <game kB>".
cat > "$work/startup.sh" <<'STARTUP'
set -euo pipefail
work=$1; round=$2
first_frame() { sed -n 's/^first frame: \([0-9]*\) ms.*/\1/p' "$1"; }
peak_kb() { sed -n 's/.*Maximum resident set size (kbytes): //p' "$1"; }
# Runs the program after `name` and `ready` (the file it writes once its first frame is up) under
# time(1), keeps its mappings a second later in $work/<name>$round.smaps and stops it.
measure() {
    local name=$1 ready=$2 pid
    shift 2
    /usr/bin/time -v -o "$work/$name$round.time" "$@" \
        >"$work/$name$round.out" 2>"$work/$name$round.log" &
    pid=$!
    for _ in $(seq 200); do [[ -s "$ready" ]] && break; sleep 0.05; done
    sleep 1
    cp "/proc/$(pgrep -P $pid)/smaps" "$work/$name$round.smaps"
    pkill -TERM -P $pid
    wait $pid || true
}
measure bare "$work/bare$round.out" ./build/release/crumbfold-bare-window
SDL_AUDIODRIVER=dummy measure game "$work/startup$round.jsonl" ./build/release/crumbfold \
    --seed 5 --data-dir "$work/startup-data$round" --state-file "$work/startup$round.jsonl" \
    --size 540x960 --stats
echo "$(first_frame "$work/bare$round.out") $(peak_kb "$work/bare$round.time")" \
     "$(first_frame "$work/game$round.out") $(peak_kb "$work/game$round.time")"
STARTUP

echo "== start-up against a bare SDL window, $runs runs"
: > "$work/startup.txt"
for round in $(seq "$runs"); do
    xvfb-run -a -s "-screen 0 720x1280x24" bash "$work/startup.sh" "$work" "$round" \
        >> "$work/startup.txt"
done
python3 - "$work/startup.txt" <<'MEDIANS'
import statistics, sys
rows = [list(map(float, line.split())) for line in open(sys.argv[1]) if line.strip()]
for i, (bare_ms, bare_kb, game_ms, game_kb) in enumerate(rows, 1):
    print("run %d: first frame %4.0f ms against %4.0f ms, peak %5.1f MB against %5.1f MB"
          % (i, game_ms, bare_ms, game_kb / 1024, bare_kb / 1024))
med = [statistics.median(column) for column in zip(*rows)]
print("median first frame: crumbfold %.0f ms, bare window %.0f ms (%.2fx)"
      % (med[2], med[0], med[2] / med[0]))
print("median peak resident memory: crumbfold %.1f MB, bare window %.1f MB (%.2fx)"
      % (med[3] / 1024, med[1] / 1024, med[3] / med[1]))
MEDIANS
python3 - "$work" "$runs" <<'BREAKDOWN'
import collections, re, statistics, sys
work, runs = sys.argv[1], int(sys.argv[2])
def resident(path):
    """Resident kB by mapping name."""
    rss, name = collections.Counter(), None
    for line in open(path):
        parts = line.split()
        if re.match(r"^[0-9a-f]+-[0-9a-f]+ ", line):
            name = parts[5] if len(parts) > 5 else "[anonymous]"
        elif parts[0] == "Rss:":
            rss[name] += int(parts[1])
    return rss
def kind(name, bare_names):
    if re.search(r"libLLVM|/dri/|libGL|libglapi|libgallium|mesa", name):
        return "Mesa (llvmpipe, its LLVM and GL)"
    if name.endswith(("/crumbfold", "/crumbfold-bare-window")):
        return "the program itself"
    if not name.startswith("/"):
        return "heap and anonymous (textures, set-up)"
    if name not in bare_names:
        return "libraries the bare window does not map"
    return "libraries both map"
kinds = ["Mesa (llvmpipe, its LLVM and GL)", "heap and anonymous (textures, set-up)",
         "libraries the bare window does not map", "libraries both map", "the program itself"]
rows = {k: ([], []) for k in kinds}
extra = collections.defaultdict(list)
for run in range(1, runs + 1):
    bare = resident("%s/bare%d.smaps" % (work, run))
    game = resident("%s/game%d.smaps" % (work, run))
    for side, rss in enumerate((bare, game)):
        totals = collections.Counter()
        for name, kb in rss.items():
            totals[kind(name, bare)] += kb
            if (side == 1 and kind(name, bare) == "libraries the bare window does not map"
                    and kb >= 256):
                extra[name.rsplit("/", 1)[-1]].append(kb)
        for k in kinds:
            rows[k][side].append(totals[k])
print("resident memory a second after the first frame, by kind (medians, MB):")
print("  %-42s %8s %8s %8s" % ("", "bare", "game", "more"))
for k in kinds:
    b, g = (statistics.median(v) / 1024 for v in rows[k])
    print("  %-42s %8.1f %8.1f %+8.1f" % (k, b, g, g - b))
print("  the game's own libraries of 0.25 MB or more: " + ", ".join(
    "%s %.1f" % (name, statistics.median(kbs) / 1024)
    for name, kbs in sorted(extra.items(), key=lambda item: -statistics.median(item[1]))))
BREAKDOWN

cat > "$work/inside.sh" <<'INSIDE'
set -euo pipefail
work=$1; level=$2; mode=$3
SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=${SDL_RENDER_DRIVER:-} /usr/bin/time -v -o "$work/$mode.time" ./build/release/crumbfold \
    --level "$level" --seed 5 --data-dir "$work/data-$mode" --state-file "$work/$mode.jsonl" \
    --size 540x960 --stats >"$work/$mode.stats" 2>"$work/$mode.log" &
pid=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Crumbfold$' | head -n 1)
while [[ ! -s "$work/$mode.jsonl" ]]; do sleep 0.1; done
if [[ $mode == animate ]]; then
    # Chains across the board, one after another, so something is always falling.
    for round in $(seq 12); do
        python3 - "$work/$mode.jsonl" > "$work/path" <<'PATH'
import json, sys
state = json.loads(open(sys.argv[1]).readlines()[-1])
w, h = state["width"], state["height"]
cells = {(c["x"], c["y"]): c["color"] for c in state["cells"]}
centres = state["screen"]["cellCentres"]
# The longest chain a greedy walk finds from each cell.
best = []
for start in cells:
    path = [start]
    while True:
        x, y = path[-1]
        nxt = [(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)
               if (x + dx, y + dy) in cells and (x + dx, y + dy) not in path
               and cells[(x + dx, y + dy)] == cells[start]]
        if not nxt:
            break
        path.append(nxt[0])
    if len(path) > len(best):
        best = path
print(" ".join("%d %d" % tuple(centres[x + y * w]) for x, y in best))
PATH
        read -r -a points < "$work/path"
        xdotool mousemove --window "$wid" "${points[0]}" "${points[1]}" mousedown 1
        for ((i = 2; i < ${#points[@]}; i += 2)); do
            sleep 0.03
            xdotool mousemove --window "$wid" "${points[i]}" "${points[i+1]}"
        done
        xdotool mouseup 1
        lines=$(wc -l < "$work/$mode.jsonl")
        for _ in $(seq 50); do
            [[ $(wc -l < "$work/$mode.jsonl") -gt $lines ]] && break
            sleep 0.1
        done
    done
else
    # CPU of the game process alone over ten idle seconds, start-up excluded.
    sleep 2
    game=$(pgrep -P $pid crumbfold)
    ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
    before=$(ticks)
    sleep 10
    after=$(ticks)
    python3 -c 'import sys, os; t = (int(sys.argv[2]) - int(sys.argv[1])) / os.sysconf("SC_CLK_TCK"); print("idle: %.2f s cpu in 10 s (%.1f%% of one core)" % (t, 10 * t))' \
        "$before" "$after" > "$work/idle.cpu"
fi
pkill -TERM -P $pid
wait $pid || true
INSIDE

for mode in animate idle; do
    xvfb-run -a -s "-screen 0 720x1280x24" bash "$work/inside.sh" "$work" \
        tests/data/levels/full_9x9.json "$mode"
    echo "== $mode"
    cat "$work/$mode.stats"
    grep -E "Maximum resident set size" "$work/$mode.time"
done
cat "$work/idle.cpu"
