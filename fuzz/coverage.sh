#!/usr/bin/env bash
# Source coverage that the fuzz corpora reach: builds the targets once more
# with clang's coverage instrumentation (no sanitizers) in build/fuzz-cov,
# runs each over its corpus in build/fuzz/corpus/ without fuzzing, and prints
# llvm-cov's line and branch figures for the program's own sources.
#
# Usage: fuzz/coverage.sh [TARGET...]   (default: all three)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/fuzz-cov
targets=("$@")
((${#targets[@]})) || targets=(numbers_fuzz reader_fuzz settings_fuzz)

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link -fprofile-instr-generate -fcoverage-mapping" \
  -DCMAKE_EXE_LINKER_FLAGS="-fprofile-instr-generate" -DKESTO_WERROR=ON \
  -DKESTO_BUILD_TESTS=OFF -DKESTO_BUILD_BENCH=OFF -DKESTO_BUILD_FUZZ=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}" >/dev/null

for target in "${targets[@]}"; do
  corpus=$root/build/fuzz/corpus/$target
  [[ -d $corpus ]] || { echo "no corpus for $target: run fuzz/run.sh first" >&2; exit 1; }
  rm -f "$build/$target".*.profraw
  LLVM_PROFILE_FILE="$build/$target.%p.profraw" "$build/fuzz/$target" -runs=0 "$corpus" >/dev/null 2>&1
  llvm-profdata-14 merge -sparse "$build/$target".*.profraw -o "$build/$target.profdata"
  echo "== $target ($(find "$corpus" -type f | wc -l) inputs)"
  llvm-cov-14 report "$build/fuzz/$target" -instr-profile="$build/$target.profdata" \
    "$root/primitives" "$root/files" "$root/interchange" "$root/constructions" "$root/app" \
    | awk 'NR == 1 || /^-/ {next} {print}'
done
