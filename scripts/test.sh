#!/usr/bin/env bash
# Builds and runs the whole test suite: the debug build, then the sanitizer build.
# Usage: scripts/test.sh [--no-sanitizers]
set -euo pipefail
cd "$(dirname "$0")/.."

run_preset() {
    local preset=$1
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    ctest --preset "$preset"
}

# Free space in GiB where the builds go.
free_gib() {
    df -Pk . | awk 'NR == 2 { print int($4 / 1048576) }'
}

run_preset dev
if [[ "${1:-}" != "--no-sanitizers" ]]; then
    # The sanitizer build needs about twice the debug build's room; on a nearly full disk the
    # debug build, whose suite has passed, makes way for it.
    if (( $(free_gib) < 10 )); then
        echo "test.sh: $(free_gib) GiB free: removing build/dev before the sanitizer build"
        rm -rf build/dev
    fi
    run_preset asan
fi
