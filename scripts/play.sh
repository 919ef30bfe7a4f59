#!/usr/bin/env bash
# Builds the optimised game (the program and its assets, no tests or benchmarks) and starts it;
# arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --target crumbfold
exec ./build/release/crumbfold "$@"
