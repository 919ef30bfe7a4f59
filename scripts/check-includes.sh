#!/usr/bin/env bash
# Holds the layers of src/ to the arrows below: a file under src/<folder>/ may include project
# headers only from its own folder and from the folders listed for it. Prints every include that
# breaks the table and fails; with --table, prints how many include lines go along each arrow.
#
#   scripts/check-includes.sh [src dir] [--table]
set -euo pipefail

src="$(cd "$(dirname "$0")/../src" && pwd)"
table=0
for arg in "$@"; do
  case "$arg" in
    --table) table=1 ;;
    *) src="$arg" ;;
  esac
done

# from-folder: the folders it may include besides itself.
# tutorials/ (the shared pointing, overlay and step parts and the in-level tutorial) sits below
# play/ and village/; the village's and the map's tutorials live in village/ beside their screens.
declare -A allowed=(
  [platform]=""
  [board]="platform"
  [systems]="board platform"
  [ui]="platform"
  [persistence]="platform"
  [online]="platform"
  [economy]="board online platform ui"
  [tutorials]="board platform systems ui"
  [devtools]="board persistence platform"
  [play]="board economy online persistence platform systems tutorials ui"
  [village]="board economy online persistence platform play systems tutorials ui"
  [app]="board devtools economy online persistence platform play systems tutorials ui village"
)

# Single files allowed one more folder (none at present).
declare -A extra=()

declare -A counts=()
failures=0
while IFS= read -r -d '' file; do
  relative="${file#"$src"/}"
  from="${relative%%/*}"
  [[ "$from" == "$relative" ]] && continue  # a file directly under src/
  [[ "$relative" == devtools/imgui/* ]] && continue
  if [[ -z "${allowed[$from]+set}" ]]; then
    echo "$relative: folder '$from' has no row in the layer table of $0" >&2
    failures=$((failures + 1))
    continue
  fi
  line=0
  while IFS= read -r text; do
    line=$((line + 1))
    [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([a-z_]+)/ ]] || continue
    to="${BASH_REMATCH[1]}"
    [[ "$to" == "$from" ]] && continue
    counts["$from -> $to"]=$((${counts["$from -> $to"]:-0} + 1))
    if [[ " ${allowed[$from]} ${extra[$relative]:-} " != *" $to "* ]]; then
      echo "$relative:$line: $from/ may not include $to/ ($text)" >&2
      failures=$((failures + 1))
    fi
  done <"$file"
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if [[ $table -eq 1 ]]; then
  for arrow in "${!counts[@]}"; do
    printf '%-28s %4d\n' "$arrow" "${counts[$arrow]}"
  done | sort
fi
if [[ $failures -gt 0 ]]; then
  echo "check-includes: $failures include(s) against the layer table" >&2
  exit 1
fi
echo "check-includes: every include follows the layer table"
