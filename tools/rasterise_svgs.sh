#!/bin/sh
# Rasterises SVG sprites in parallel with rsvg-convert.
# Usage: rasterise_svgs.sh JOBS PARALLEL
# JOBS holds one sprite per line, fields separated by tabs: width, height, stylesheet (or -),
# output PNG, source SVG.
set -eu
jobs=$1
parallel=$2
# Exit status 255 makes xargs stop at the first failure.
xargs -d '\n' -P "$parallel" -n 1 sh -c '
    IFS="	" read -r width height style out svg <<JOB
$1
JOB
    set -- -w "$width" -h "$height" -o "$out"
    [ "$style" = "-" ] || set -- "$@" -s "$style"
    if ! rsvg-convert "$@" "$svg"; then
        echo "rasterise: rsvg-convert failed on $svg (making $out)" >&2
        exit 255
    fi
' rasterise <"$jobs"
