#!/usr/bin/env bash
# Every batch case of tests/fixtures/e2e with Kesto.exe under Wine against the
# native program: the same JWC_TEMP.TXT, Kesto.dat and Kesto.lst byte for byte,
# run from a plain folder and from one named with Japanese characters and
# blanks. Wine must be set up (scripts/windows/wine.sh). Prints one
# "ok - ..." or "not ok - ..." line per case and folder.
#   batch-cases.sh KESTO_EXE NATIVE_KESTO WORK_DIR
set -euo pipefail
exe="$1"
native="$2"
e2e="$3"
cd "${KESTO_ROOT:-$(cd "$(dirname "$0")/../.." && pwd)}"
rm -rf "$e2e"
mkdir -p "$e2e"

# Fresh folder holding the program and the case's input files.
prepare() { # folder program case
  rm -rf "$1"
  mkdir -p "$1"
  cp "$2" "$1/"
  if [ -f "$3.in.txt" ]; then cp "$3.in.txt" "$1/JWC_TEMP.TXT"; fi
  if [ -f "$3.dat" ]; then cp "$3.dat" "$1/Kesto.dat"; fi
  if [ -f "$3.read-only.dat" ]; then
    cp "$3.read-only.dat" "$1/Kesto.dat"
    chmod a-w "$1/Kesto.dat"
  fi
}

# The case's parameters into the array args: the .args file's line split at
# blanks, or the .argv file's lines as they are.
read_args() { # case
  args=()
  if [ -f "$1.argv" ]; then
    mapfile -t args <"$1.argv"
  else
    read -r -a args <"$1.args" || true
  fi
}

# Kesto.exe run under Wine from outside its folder; Wine's own messages are
# kept beside the folder.
run_wine() { # folder args...
  local folder="$1"
  shift
  (cd "$e2e" && timeout 60 wine "$folder/Kesto.exe" "$@" 2>"$folder.err")
}

# Same bytes, or both absent.
same_file() { # a b
  if [ -e "$1" ] || [ -e "$2" ]; then cmp -s "$1" "$2"; fi
}

# Every file still as prepare() left it. Kesto.exe always ends with exit code
# 0 and a crash ends with the exception's code, so exit code 1 with nothing
# touched is Wine failing to start the program: seen once in dozens of runs on
# a loaded machine, never reproduced in hundreds.
untouched() { # folder case
  local dat="$2.dat"
  [ -f "$2.read-only.dat" ] && dat="$2.read-only.dat"
  same_file "$1/JWC_TEMP.TXT" "$2.in.txt" && same_file "$1/Kesto.dat" "$dat" && [ ! -e "$1/Kesto.lst" ]
}

shopt -s nullglob
for args_file in tests/fixtures/e2e/*.args tests/fixtures/e2e/*.argv; do
  case_path="${args_file%.*}"
  name=$(basename "$case_path")
  read_args "$case_path"
  ref="$e2e/native/$name"
  prepare "$ref" "$native" "$case_path"
  (cd / && "$ref/Kesto" "${args[@]}" 2>"$e2e/native-$name.err") || true
  # The native program reports a dialog run and leaves it: no batch case.
  if [ -s "$e2e/native-$name.err" ]; then continue; fi
  for folder in "plain" "ケスト 作図 e2e"; do
    run="$e2e/$folder/$name"
    prepare "$run" "$exe" "$case_path"
    rc=0
    run_wine "$run" "${args[@]}" || rc=$?
    retried=""
    if [ "$rc" -eq 1 ] && untouched "$run" "$case_path"; then
      retried=" (Wine failed to start it once, exit code 1: $(tr -d '\r' <"$run.err" | head -c 300 | tr '\n' ' '))"
      prepare "$run" "$exe" "$case_path"
      rc=0
      run_wine "$run" "${args[@]}" || rc=$?
    fi
    problems=()
    [ "$rc" -eq 0 ] || problems+=("exit code $rc")
    same_file "$run/JWC_TEMP.TXT" "$ref/JWC_TEMP.TXT" || problems+=("JWC_TEMP.TXT differs")
    same_file "$run/Kesto.dat" "$ref/Kesto.dat" || problems+=("Kesto.dat differs")
    same_file "$run/Kesto.lst" "$ref/Kesto.lst" || problems+=("Kesto.lst differs")
    if ((${#problems[@]})); then
      echo "not ok - batch $name in '$folder': ${problems[*]}$retried"
      tr -d '\r' <"$run.err" | head -20 | sed 's/^/  wine: /'
    else
      echo "ok - batch $name in '$folder'$retried"
    fi
  done
done
