#!/usr/bin/env bash
# Runs one libFuzzer target for a bounded time over a copy of its seed corpus.
#   scripts/fuzz.sh <level|config|prefs|script|atlas|catalogue|settings|playfab|graph|collector>
#                   <seconds> [build dir] [workers]
# Builds the `fuzz` preset first when no build dir is given. Findings (crash-*, timeout-*, oom-*)
# are kept in <build dir>/fuzz/findings/<target>/ and make the script fail; new inputs the run
# found go to <build dir>/fuzz/corpus/<target>/, never into the tree.
set -euo pipefail

target=${1:?usage: fuzz.sh <target> <seconds> [build dir] [workers]}
seconds=${2:?usage: fuzz.sh <target> <seconds> [build dir] [workers]}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${3:-}
workers=${4:-1}

if [[ -z "$build" ]]; then
  build="$root/build/fuzz"
  cmake --preset fuzz -S "$root" >/dev/null
  cmake --build "$build" --target "fuzz_$target"
fi
build=$(cd "$build" && pwd)
binary="$build/fuzz/fuzz_$target"
[[ -x "$binary" ]] || { echo "fuzz.sh: no $binary (build the fuzz preset)" >&2; exit 2; }
[[ -d "$root/fuzz/corpus/$target" ]] || { echo "fuzz.sh: no corpus for $target" >&2; exit 2; }

corpus="$build/fuzz/corpus/$target"
findings="$build/fuzz/findings/$target"
mkdir -p "$corpus" "$findings"
cp -n "$root"/fuzz/corpus/"$target"/* "$corpus"/

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The timeout is generous: on a loaded machine a 20 ms input can stall for seconds.
args=(-max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 -max_len=65536
      -artifact_prefix="$findings/" -print_final_stats=1)
status=0
if (( workers > 1 )); then
  # Workers go on past a finding, so a long run collects every one of them.
  "$binary" "${args[@]}" -fork="$workers" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    "$corpus" || status=$?
else
  "$binary" "${args[@]}" "$corpus" || status=$?
fi
if compgen -G "$findings/crash-*" >/dev/null || compgen -G "$findings/timeout-*" >/dev/null ||
   compgen -G "$findings/oom-*" >/dev/null || compgen -G "$findings/leak-*" >/dev/null; then
  echo "fuzz.sh: findings in $findings" >&2
  exit 1
fi
exit "$status"
