#!/usr/bin/env bash
# Runs the local PlayFab-compatible server (demo leaderboard, loopback only) until interrupted,
# printing the setting that points the game at it.
# With --facebook also a Facebook-compatible server for the device sign-in.
# Usage: scripts/local-backend.sh [--port <n>] [--device <install id>] [--facebook]
#                                 [--poll-interval <s>] [build dir, default build/dev]
set -euo pipefail
cd "$(dirname "$0")/.."
args=()
build=build/dev
while [[ $# -gt 0 ]]; do
    case "$1" in
        --port) args+=(--port "$2"); shift 2 ;;
        --device) args+=(--device "$2"); shift 2 ;;
        --facebook) args+=(--facebook); shift ;;
        --poll-interval) args+=(--poll-interval "$2"); shift 2 ;;
        *) build=$1; shift ;;
    esac
done
if [[ ! -d "$build" ]]; then
    cmake --preset dev >/dev/null
fi
cmake --build "$build" --target crumbfold-local-backend >/dev/null
exec "$build/crumbfold-local-backend" "${args[@]}"
