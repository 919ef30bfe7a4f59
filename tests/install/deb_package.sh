#!/usr/bin/env bash
# Packs the build into a .deb, installs it with dpkg, starts the installed game under Xvfb to its
# first frame, and removes the package again. It changes the machine's installed packages, so it
# runs only where that is wanted: as root with CI=true or CRUMBFOLD_TEST_DPKG=1; else it is
# skipped (exit 77).
# Usage: deb_package.sh <build dir>
set -euo pipefail
build=$1
if [[ $(id -u) -ne 0 || ( "${CI:-}" != true && "${CRUMBFOLD_TEST_DPKG:-0}" != 1 ) ]]; then
    echo "skipped: installs a package system-wide (needs root and CI=true or CRUMBFOLD_TEST_DPKG=1)"
    exit 77
fi
if dpkg-query -W -f='${Status}' crumbfold 2>/dev/null | grep -q 'install ok installed'; then
    echo "skipped: a crumbfold package is already installed here; not touching it"
    exit 77
fi
work=$(mktemp -d)
trap 'dpkg -r crumbfold >/dev/null 2>&1 || true; rm -rf "$work"' EXIT

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log") ||
    { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/pkg/crumbfold_*.deb)
# The game loads these two on first use, so dpkg-shlibdeps cannot see them: the package names them.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libcurl4 libsdl2-mixer-2.0-0; do
    [[ $depends == *"$library"* ]] || { echo "the package does not depend on $library: $depends"; exit 1; }
done
dpkg -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; exit 1; }
[[ -x /usr/bin/crumbfold && -f /usr/share/crumbfold/levels/1.json ]] || { echo "package incomplete"; exit 1; }

cd "$work"
SDL_AUDIODRIVER=dummy timeout 60 xvfb-run -a /usr/bin/crumbfold --data-dir "$work/data" \
    --screenshot "$work/first.png" --after 0 --stats >"$work/game.log" 2>&1 ||
    { cat "$work/game.log"; exit 1; }
[[ -s "$work/first.png" ]] || { echo "no first frame"; cat "$work/game.log"; exit 1; }
grep 'first frame' "$work/game.log"
echo "installed package started and drew its first frame"
