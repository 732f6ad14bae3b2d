#!/usr/bin/env bash
# The whole test suite again, built by clang 14 with AddressSanitizer and
# UndefinedBehaviorSanitizer: any report fails the stage.
set -euo pipefail
# Run alone, the stage finds the repository from its own place.
: "${KESTO_ROOT:=$(cd "$(dirname "$0")/../.." && pwd)}"
cd "$KESTO_ROOT"
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$(nproc)"
ctest --preset asan -j"$(nproc)"
