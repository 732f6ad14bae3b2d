#!/usr/bin/env bash
# Native build with warnings as errors, the formatting check, no scratch
# interchange file committed, and the test suite.
set -euo pipefail
: "${KESTO_ROOT:=$(cd "$(dirname "$0")/../.." && pwd)}"
cd "$KESTO_ROOT"

unformatted=()
while IFS= read -r f; do
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || unformatted+=("$f")
done < <(git ls-files '*.cpp' '*.h')
if ((${#unformatted[@]})); then
  echo "not formatted with clang-format: ${unformatted[*]}" >&2
  exit 1
fi

# A run leaves JWC_TEMP.TXT beside the program; the tests write theirs into
# scratch folders, so a tracked one is always a leftover.
scratch=$(git ls-files -- ':(glob,icase)**/JWC_TEMP.TXT')
if [ -n "$scratch" ]; then
  echo "a scratch interchange file is tracked: $scratch (git rm it)" >&2
  exit 1
fi

cmake --preset native >/dev/null
cmake --build --preset native -j"$(nproc)"
ctest --preset native -j"$(nproc)"
