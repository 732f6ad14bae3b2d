#!/usr/bin/env bash
# The whole test suite again, built by clang 14 with AddressSanitizer and
# UndefinedBehaviorSanitizer: any report fails the stage.
set -euo pipefail
cd "$KESTO_ROOT"
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$(nproc)"
ctest --preset asan -j"$(nproc)"
