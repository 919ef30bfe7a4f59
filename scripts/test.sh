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

run_preset dev
if [[ "${1:-}" != "--no-sanitizers" ]]; then
    run_preset asan
fi
