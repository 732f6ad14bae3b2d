#!/usr/bin/env bash
# Every relative link and picture that the given Markdown files name must
# exist, seen from the file's own folder. Web links and anchors are not
# followed. Prints each missing target; fails if there is one.
#   scripts/check-links.sh FILE.md...
set -euo pipefail
missing=0
for doc in "$@"; do
  dir="$(dirname "$doc")"
  # Targets of [text](target), ![alt](target) and <img src="target">.
  targets=$( (grep -o '\]([^)]*)' "$doc" | sed 's/^](\(.*\))$/\1/' || true
    grep -o '<img [^>]*src="[^"]*"' "$doc" | sed 's/.*src="\([^"]*\)"/\1/' || true) | sort -u)
  while IFS= read -r target; do
    target="${target%% *}" # drop a title after the target
    target="${target%%#*}"
    case "$target" in "" | http://* | https://* | mailto:*) continue ;; esac
    if [ ! -e "$dir/$target" ]; then
      echo "$doc: no such file: $target"
      missing=1
    fi
  done <<<"$targets"
done
exit "$missing"
