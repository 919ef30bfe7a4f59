#!/usr/bin/env bash
# Installs the build into a scratch root (DESTDIR) and plays from there: the installed
# crumbfold-sim must validate the installed levels, play a level headless on the installed
# database, and tell its version, with the build and source trees out of its way.
# Usage: installed_game.sh <build dir>
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >"$work/install.log"
prefix="$work/root/usr"
sim="$prefix/bin/crumbfold-sim"
for file in bin/crumbfold bin/crumbfold-sim share/crumbfold/levels/1.json \
    share/crumbfold/config/GameConfiguration.json share/crumbfold/db/Crumbfold.db \
    share/crumbfold/atlas/board.png share/crumbfold/fonts/Comfortaa-Regular.ttf \
    share/applications/org.crumbfold.Crumbfold.desktop \
    share/metainfo/org.crumbfold.Crumbfold.metainfo.xml \
    share/icons/hicolor/256x256/apps/org.crumbfold.Crumbfold.png \
    share/icons/hicolor/scalable/apps/org.crumbfold.Crumbfold.svg; do
    [[ -e "$prefix/$file" ]] || { echo "not installed: $file"; exit 1; }
done

# From a folder that holds nothing of the game, with no asset override.
cd "$work"
unset CRUMBFOLD_ASSETS
"$sim" --version | grep -Eq '^crumbfold-sim [0-9]+\.[0-9]+\.[0-9]+$' || { echo "bad --version"; exit 1; }
validate=$("$sim" validate)
echo "$validate"
[[ "$validate" == *"($prefix/share/crumbfold)"* ]] || { echo "validate did not read the installed levels"; exit 1; }

printf 'swipe 0,0 1,0 2,0\nsettle\ndump\n' >"$work/script.txt"
"$sim" run --level 1 --seed 3 --data-dir "$work/data" --script "$work/script.txt" >"$work/run.out" 2>"$work/run.err" ||
    { cat "$work/run.err"; exit 1; }
grep -q '"level":1' "$work/run.out" || { echo "no dump of level 1"; cat "$work/run.out" "$work/run.err"; exit 1; }
grep -q "copied from $prefix/share/crumbfold/db/Crumbfold.db" "$work/run.err" ||
    { echo "the database was not copied from the installed package"; cat "$work/run.err"; exit 1; }
echo "installed game played level 1"
