#!/usr/bin/env bash
# Native build with warnings as errors, the formatting check, and the test suite.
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

cmake --preset native >/dev/null
cmake --build --preset native -j"$(nproc)"
ctest --preset native -j"$(nproc)"
