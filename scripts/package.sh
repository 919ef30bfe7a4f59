#!/usr/bin/env bash
# Builds the optimised game and tools (no tests or benchmarks) and packs them into a .deb under
# build/package/. Usage: scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset package >/dev/null
cmake --build --preset package
(cd build/package && cpack -G DEB)
ls -1 build/package/*.deb
