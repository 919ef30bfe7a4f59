#!/bin/sh
# Draws the starting board of every level with the game itself, offscreen (SDL's dummy video
# driver and software renderer), and lays the screenshots out 20 to a row, numbered.
# Usage: tools/contact_sheet.sh [BUILD_DIR [OUT.png [FIRST LAST]]]
#   defaults: build/release, docs/levels_contact_sheet.png, levels 1 to 200
set -eu
build=${1:-build/release}
out=${2:-docs/levels_contact_sheet.png}
first=${3:-1}
last=${4:-200}
game="$build/crumbfold"
[ -x "$game" ] || { echo "contact_sheet: no game at $game (build it first)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each level in a data folder of its own, so no progress carries over; seed 1 fixes the colours.
seq "$first" "$last" | xargs -P "$(nproc)" -I{} sh -c '
    if ! SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$1" --level {} --seed 1 \
            --data-dir "$2/data{}" --size 270x480 --after 1 \
            --screenshot "$2/{}.png" >"$2/{}.log" 2>&1; then
        echo "contact_sheet: level {} failed:" >&2
        cat "$2/{}.log" >&2
        exit 255
    fi
' contact_sheet "$game" "$work"

set --
for level in $(seq "$first" "$last"); do
    set -- "$@" -label "$level" "$work/$level.png"
done
# The game's own rounded font for the numbers.
font=/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf
montage "$@" -tile 20x -geometry 135x240+4+4 -font "$font" -pointsize 16 -background white \
    -title "Crumbfold: the starting board of levels $first to $last" -depth 8 "$out"
echo "contact_sheet: $out"
