#!/usr/bin/env bash
# Draws a fixed level with a fixed seed offscreen and compares the frame with the committed
# reference, so broken art or layout is caught. Renderers differ by about 2 % RMSE, hence the
# tolerance. UPDATE_REFERENCE=1 rewrites the reference instead.
# Usage: screenshot_matches.sh <crumbfold binary> <level.json> <reference.png>
set -euo pipefail
game=$1
level=$2
reference=$3
tolerance=0.04
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --level "$level" --seed 11 \
    --data-dir "$work/data" --size 540x960 --screenshot "$work/frame.png" --after 6.0 \
    >"$work/game.log" 2>&1 || { cat "$work/game.log"; exit 1; }

if [[ "${UPDATE_REFERENCE:-0}" == 1 ]]; then
    cp "$work/frame.png" "$reference"
    echo "reference rewritten: $reference"
    exit 0
fi
# compare prints "absolute (normalised)" on stderr and exits 1 when the images differ at all.
metric=$(compare -metric RMSE "$work/frame.png" "$reference" null: 2>&1 || true)
normalised=$(sed -n 's/.*(\([0-9.e-]*\)).*/\1/p' <<<"$metric")
[[ -n "$normalised" ]] || { echo "compare failed: $metric"; exit 1; }
python3 -c 'import sys; d=float(sys.argv[1]); t=float(sys.argv[2]); print("RMSE %.4f (limit %.2f)" % (d, t)); sys.exit(0 if d <= t else 1)' \
    "$normalised" "$tolerance" || { cp "$work/frame.png" "${reference%.png}.actual.png"; exit 1; }
