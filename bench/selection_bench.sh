#!/usr/bin/env bash
# Times the whole program, `Kesto 5` (delete the selection), on generated
# selections, beside tools run on the same file in the same run:
#   parse_floor  the plain loop that reads every line's first four numbers
#                into one array (bench/parse_floor.cpp, built like Kesto);
#   awk          '{s+=$1+$2+$3+$4}': parses every line's numbers, stores nothing;
#   wc -l        finds every line end, parses nothing;
#   OLD          another build of Kesto, when OLD=path/to/Kesto is given.
#
# Usage: [RUNS=n] [MIX=mixed|lines] [OLD=path/to/Kesto] bench/selection_bench.sh [BUILD_DIR] [COUNTS...]
#   BUILD_DIR defaults to build/native (after `cmake --build --preset native`);
#   COUNTS default to 10000 100000 1000000; MIX is gen_selection's mix.
# The programs take turns, RUNS rounds (default 5) of one run each, and each
# figure is the best of its runs with the file in the page cache, so that a
# change in the machine's load touches all of them alike.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/native}
shift || true
counts=("$@")
((${#counts[@]})) || counts=(10000 100000 1000000)
runs=${RUNS:-5}
mix=${MIX:-mixed}

program=$build/Kesto
generator=$build/bench/gen_selection
floor=$build/bench/parse_floor
for f in "$program" "$generator" "$floor" ${OLD:+"$OLD"}; do
  [[ -x $f ]] || { echo "missing $f: build first" >&2; exit 1; }
done
[[ -x /usr/bin/time ]] || { echo "missing /usr/bin/time (package time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/new" "$work/old"
cp "$program" "$work/new/Kesto"
[[ -n ${OLD:-} ]] && cp "$OLD" "$work/old/Kesto"

now() { echo "${EPOCHREALTIME/[.,]/}"; }  # microseconds

declare -A best peak cpu

# Runs one command once as tool NAME and keeps its best wall time, its
# largest peak RSS (KiB) and its least user + system time (µs).
run_once() {
  local name=$1 t0 t1 rss used
  shift
  t0=$(now)
  /usr/bin/time -v -o "$work/time.txt" "$@" >/dev/null
  t1=$(now)
  rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
  used=$(awk -F': ' '/(User|System) time/ {s += $2} END {printf "%d", s * 1e6}' "$work/time.txt")
  ((${best[$name]:-0} == 0 || t1 - t0 < best[$name])) && best[$name]=$((t1 - t0))
  ((rss > ${peak[$name]:-0})) && peak[$name]=$rss
  ((${cpu[$name]:-0} == 0 || used < cpu[$name])) && cpu[$name]=$used
  return 0
}

# Kesto rewrites JWC_TEMP.TXT, so every run starts from a fresh copy, written
# to disk before the clock starts.
run_kesto() {
  local name=$1 folder=$2 input=$3
  cp "$input" "$folder/JWC_TEMP.TXT"
  sync
  run_once "$name" "$folder/Kesto" 5
}

secs() { awk -v us="$1" 'BEGIN { printf "%.3f", us / 1e6 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

header=(entities MB kesto_s MB/s peak_MB peak/file floor_s x_floor awk_s x_awk wc_s x_wc cpu_s)
[[ -n ${OLD:-} ]] && header+=(old_s x_old old_peak)
format='%-9s %6s %8s %6s %8s %9s %8s %7s %7s %6s %7s %6s %6s %8s %6s %8s\n'
# shellcheck disable=SC2059 # the format is the table's, kept in one place
printf "$format" "${header[@]}"
declare -A kesto_time
for n in "${counts[@]}"; do
  input=$work/sel-$n.txt
  "$generator" "$n" "$input" "$mix"
  bytes=$(stat -c %s "$input")
  best=() peak=() cpu=()
  cat "$input" >/dev/null  # into the page cache
  for ((r = 0; r < runs; r++)); do
    run_kesto kesto "$work/new" "$input"
    [[ -n ${OLD:-} ]] && run_kesto old "$work/old" "$input"
    run_once floor "$floor" "$input"
    # shellcheck disable=SC2016 # the program is awk's own
    run_once awk awk '{s+=$1+$2+$3+$4} END{print s}' "$input"
    run_once wc wc -l "$input"
  done

  t=${best[kesto]}
  kesto_time[$n]=$t
  row=("$n" "$(ratio "$bytes" 1e6)" "$(secs "$t")" "$(ratio "$bytes" "$t")"
    "$(ratio "${peak[kesto]}" 1024)" "$(ratio "$((peak[kesto] * 1024))" "$bytes")"
    "$(secs "${best[floor]}")" "$(ratio "$t" "${best[floor]}")"
    "$(secs "${best[awk]}")" "$(ratio "$t" "${best[awk]}")"
    "$(secs "${best[wc]}")" "$(ratio "$t" "${best[wc]}")" "$(secs "${cpu[kesto]}")")
  [[ -n ${OLD:-} ]] && row+=("$(secs "${best[old]}")" "$(ratio "$t" "${best[old]}")"
    "$(ratio "${peak[old]}" 1024)")
  # shellcheck disable=SC2059
  printf "$format" "${row[@]}"
  rm -f "$input"
done
if [[ -n ${kesto_time[100000]:-} && -n ${kesto_time[1000000]:-} ]]; then
  echo "growth 100k -> 1M: $(ratio "${kesto_time[1000000]}" "${kesto_time[100000]}")x"
fi
echo "mix $mix, best of $runs runs; awk is $(awk -W version 2>&1 | head -1 || true)"
echo "Kesto wrote back: $(head -c 40 "$work/new/JWC_TEMP.TXT" | tr '\r\n' '  ')"
