#!/usr/bin/env bash
# Runs two builds of the native Kesto on the same inputs and compares every
# file they leave behind, byte for byte: JWC_TEMP.TXT, Kesto.dat and
# Kesto.lst. Used to show that a change inside the program leaves what the
# host receives exactly as it was.
#
#   scripts/compare-builds.sh OLD_KESTO NEW_KESTO [INPUT_DIR...] [--settings DIR...]
#
# Inputs: every *.txt under tests/fixtures and examples/, and every file of
# the given folders (for instance the fuzz corpora, build/fuzz/corpus/*).
# Each input runs as JWC_TEMP.TXT with no command line, and with modes 1 to 12
# (modes 1 and 2 with several angles). Settings files: every *.dat of the
# fixtures and every file of the folders after --settings (for instance
# build/fuzz/corpus/settings_fuzz) runs as Kesto.dat beside mode 1 and mode 12
# on one drawing. Prints the counts and every difference; exits 1 when there is one.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
old="$(realpath "$1")"
new="$(realpath "$2")"
shift 2

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Command lines run on every input.
command_lines=("" "1 0" "1 30" "1 -45.5" "1 1e16" "2 0" "2 15" "2 -100" "2 1e19"
  "3" "4" "5" "6" "7" "8" "9" "10" "11" "12")

runs=0
differences=0

# Runs one program on one input in a fresh folder: run PROGRAM FOLDER INPUT DAT ARGS...
run() {
  local program="$1" folder="$2" input="$3" dat="$4"
  shift 4
  rm -rf "$folder"
  mkdir -p "$folder"
  cp "$program" "$folder/Kesto"
  if [ -n "$input" ]; then cp "$input" "$folder/JWC_TEMP.TXT"; fi
  if [ -n "$dat" ]; then cp "$dat" "$folder/Kesto.dat"; fi
  (cd / && timeout 60 "$folder/Kesto" "$@" >/dev/null 2>&1) || echo "exit $?" >"$folder/status"
}

# Compares what both programs left: compare LABEL INPUT DAT ARGS...
compare() {
  local label="$1" input="$2" dat="$3"
  shift 3
  run "$old" "$work/old" "$input" "$dat" "$@"
  run "$new" "$work/new" "$input" "$dat" "$@"
  runs=$((runs + 1))
  local f
  for f in JWC_TEMP.TXT Kesto.dat Kesto.lst status; do
    if [ -e "$work/old/$f" ] || [ -e "$work/new/$f" ]; then
      if ! cmp -s "$work/old/$f" "$work/new/$f"; then
        differences=$((differences + 1))
        echo "differs: $f after 'Kesto $*' on $label"
      fi
    fi
  done
}

input_dirs=()
settings_dirs=()
while (($#)); do
  if [ "$1" = --settings ]; then
    shift
    while (($#)) && [ "$1" != --settings ]; do settings_dirs+=("$1"); shift; done
  else
    input_dirs+=("$1")
    shift
  fi
done

inputs=()
while IFS= read -r f; do inputs+=("$f"); done < <(
  find "$root/tests/fixtures" "$root/examples" -name '*.txt' | sort
  for dir in "${input_dirs[@]}"; do find "$dir" -type f | sort; done
)

for input in "${inputs[@]}"; do
  for line in "${command_lines[@]}"; do
    read -r -a args <<<"$line" || true
    compare "${input#"$root"/}" "$input" "" "${args[@]}"
  done
done

drawing="$root/examples/circle-and-point.txt"
while IFS= read -r dat; do
  for line in "1 30" "12"; do
    read -r -a args <<<"$line"
    compare "${dat#"$root"/} beside ${drawing#"$root"/}" "$drawing" "$dat" "${args[@]}"
  done
done < <(
  find "$root/tests/fixtures" -name '*.dat' | sort
  for dir in "${settings_dirs[@]}"; do find "$dir" -type f | sort; done
)

echo "${#inputs[@]} inputs, $runs runs of each build, $differences differences"
[ "$differences" -eq 0 ]
