#!/usr/bin/env bash
# The window game starts without the network and sound libraries it loads on first use, and
# without an image library (atlases decode with stb): each one linked would be mapped, relocated
# and counted in the start-up's memory again.
# Usage: loaded_on_use.sh <crumbfold binary>
set -euo pipefail
needed=$(readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[[ -n $needed ]] || { echo "no NEEDED entries read from $1"; exit 1; }
for library in libcurl libSDL2_mixer libSDL2_image; do
    if grep -q "^$library" <<<"$needed"; then
        echo "$1 links $library, which it should load on first use (or not at all)"
        exit 1
    fi
done
echo "none of libcurl, SDL2_mixer, SDL2_image is linked"
