#!/usr/bin/env bash
# Native build with warnings as errors, formatting check, and the test suite.
set -euo pipefail
cd "$KESTO_ROOT"
cmake --preset native >/dev/null
cmake --build --preset native -j"$(nproc)"
ctest --preset native -j"$(nproc)"
