#!/usr/bin/env bash
# Start-up of Kesto.exe under Wine: `Kesto.exe 5` on a small selection beside
# empty_gui.exe (bench/win/empty_gui.cpp, a GUI program whose entry returns at
# once, built with the same options), in the same run: the ratio is what
# Kesto.exe adds to starting any Windows program under Wine. imports_gui.exe,
# the empty program bound to the window DLLs of the dialog at start, shows
# what a batch run would pay if Kesto.exe did not bind them on first use.
#
# Usage: [RUNS=n] [COUNT=n] [OLD_EXE=path/to/Kesto.exe] bench/wine_start_bench.sh [WINDOWS_BUILD_DIR]
#   WINDOWS_BUILD_DIR defaults to build/windows (after `cmake --build --preset windows`);
#   COUNT is the selection's entities (default 10, from the native gen_selection);
#   OLD_EXE, when given, is timed beside as another build of Kesto.exe.
# The programs take turns, RUNS rounds (default 30); each figure is the best of
# its runs. The script makes its own Wine prefix in build/wine-bench and stops
# its Wine server at the end. No display is needed: no window is made.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/windows}
runs=${RUNS:-30}
count=${COUNT:-10}
exe=$build/app/win/Kesto.exe
empty=$build/bench/win/empty_gui.exe
imports=$build/bench/win/imports_gui.exe
generator=$root/build/native/bench/gen_selection
for f in "$exe" "$empty" "$imports" "$generator" ${OLD_EXE:+"$OLD_EXE"}; do
  [[ -f $f ]] || { echo "missing $f: build the windows and native presets first" >&2; exit 1; }
done

bench=$root/build/wine-bench
export LANG=C.UTF-8 WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX=$bench/prefix
unset DISPLAY
cleanup() { timeout 20 wineserver -k 2>/dev/null || true; }
trap cleanup EXIT

if [[ ! -f $WINEPREFIX/system.reg ]]; then
  rm -rf "$WINEPREFIX"
  mkdir -p "$bench"
  timeout 180 wineboot -i >/dev/null 2>&1
  timeout 120 wineserver -w
fi
# A persistent server keeps every start warm, as the host's own Wine would be.
timeout 30 wineserver -p
timeout 60 wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
  >/dev/null 2>&1

work=$bench/run
rm -rf "$work"
mkdir -p "$work/new" "$work/old" "$work/empty"
cp "$exe" "$work/new/Kesto.exe"
[[ -n ${OLD_EXE:-} ]] && cp "$OLD_EXE" "$work/old/Kesto.exe"
cp "$empty" "$imports" "$work/empty/"
"$generator" "$count" "$work/selection.txt"

now() { echo "${EPOCHREALTIME/[.,]/}"; }  # microseconds
declare -A best

# Runs one program under Wine once as NAME and keeps its best wall time.
run_once() {
  local name=$1 t0 t1
  shift
  t0=$(now)
  timeout 60 wine "$@" >/dev/null 2>&1 || { echo "$name failed under Wine" >&2; exit 1; }
  t1=$(now)
  ((${best[$name]:-0} == 0 || t1 - t0 < best[$name])) && best[$name]=$((t1 - t0))
  return 0
}

run_kesto() {
  local name=$1 folder=$2
  cp "$work/selection.txt" "$folder/JWC_TEMP.TXT"
  run_once "$name" "$folder/Kesto.exe" 5
  [[ $(head -c 2 "$folder/JWC_TEMP.TXT") == hd ]] || { echo "$name did not answer hd" >&2; exit 1; }
}

# One round first that is not counted: it loads Wine's own files into the cache.
run_once warm "$work/empty/empty_gui.exe"
run_kesto warm "$work/new"
best=()
for ((r = 0; r < runs; r++)); do
  run_once empty "$work/empty/empty_gui.exe"
  run_once imports "$work/empty/imports_gui.exe"
  run_kesto kesto "$work/new"
  [[ -n ${OLD_EXE:-} ]] && run_kesto old "$work/old"
done

ms() { awk -v us="$1" 'BEGIN { printf "%.1f", us / 1e3 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "wine $(wine --version), $count entities, best of $runs runs"
echo "empty_gui.exe      $(ms "${best[empty]}") ms"
echo "imports_gui.exe    $(ms "${best[imports]}") ms   x_empty $(ratio "${best[imports]}" "${best[empty]}")"
echo "Kesto.exe 5        $(ms "${best[kesto]}") ms   x_empty $(ratio "${best[kesto]}" "${best[empty]}")" \
  "  x_imports $(ratio "${best[kesto]}" "${best[imports]}")"
if [[ -n ${OLD_EXE:-} ]]; then
  echo "old Kesto.exe 5    $(ms "${best[old]}") ms   x_empty $(ratio "${best[old]}" "${best[empty]}")" \
    "  x_imports $(ratio "${best[old]}" "${best[imports]}")   new/old $(ratio "${best[kesto]}" "${best[old]}")"
fi
