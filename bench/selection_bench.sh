#!/usr/bin/env bash
# Times the whole program, `Kesto 5` (delete the selection), on generated
# selections of 10k, 100k and 1M entities, beside `wc -l` and an awk that
# parses every number of the same file and stores nothing.
#
# Usage: bench/selection_bench.sh [BUILD_DIR] [COUNTS...]
#   BUILD_DIR defaults to build/native (after `cmake --build --preset native`).
# Each figure is the best of RUNS runs (default 3) with the file in the page cache.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/native}
shift || true
counts=("$@")
((${#counts[@]})) || counts=(10000 100000 1000000)
runs=${RUNS:-3}

program=$build/Kesto
generator=$build/bench/gen_selection
for f in "$program" "$generator"; do
  [[ -x $f ]] || { echo "missing $f: build first" >&2; exit 1; }
done
[[ -x /usr/bin/time ]] || { echo "missing /usr/bin/time (package time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$program" "$work/Kesto"

now() { echo "${EPOCHREALTIME/[.,]/}"; }  # microseconds

# "BEST_µs PEAK_KiB CPU_µs": best wall time of a command over $runs runs, its
# peak RSS, and the least user + system time of a run (less disturbed than the
# wall time when other work shares the machine).
best_of() {
  local best= t0 t1 rss peak_kib=0 cpu best_cpu=
  for ((r = 0; r < runs; r++)); do
    [[ -n ${before:-} ]] && eval "$before"
    t0=$(now)
    /usr/bin/time -v -o "$work/time.txt" "$@" >/dev/null
    t1=$(now)
    rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
    cpu=$(awk -F': ' '/(User|System) time/ {s += $2} END {printf "%d", s * 1e6}' "$work/time.txt")
    ((rss > peak_kib)) && peak_kib=$rss
    ((${best:-0} == 0 || t1 - t0 < best)) && best=$((t1 - t0))
    ((${best_cpu:-0} == 0 || cpu < best_cpu)) && best_cpu=$cpu
  done
  echo "$best $peak_kib $best_cpu"
}

secs() { awk -v us="$1" 'BEGIN { printf "%.3f", us / 1e6 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

printf '%-9s %7s %8s %7s %8s %9s %8s %7s %6s %7s %6s %8s\n' entities MB kesto_s MB/s \
  peak_MB peak/file wc_s x_wc awk_s x_awk cpu_s awk_cpu
declare -A kesto_time
for n in "${counts[@]}"; do
  input=$work/sel-$n.txt
  "$generator" "$n" "$input"
  bytes=$(stat -c %s "$input")

  # Kesto rewrites JWC_TEMP.TXT, so every run starts from a fresh copy.
  before="cp '$input' '$work/JWC_TEMP.TXT'"
  read -r t_kesto peak cpu_kesto < <(best_of "$work/Kesto" 5)
  before=
  read -r t_wc _ _ < <(best_of wc -l "$input")
  read -r t_awk _ cpu_awk < <(best_of awk '{s+=$1+$2+$3+$4} END{print s}' "$input")

  kesto_time[$n]=$t_kesto
  printf '%-9s %7s %8s %7s %8s %9s %8s %7s %6s %7s %6s %8s\n' "$n" "$(ratio "$bytes" 1e6)" \
    "$(secs "$t_kesto")" "$(ratio "$bytes" "$t_kesto")" "$(ratio "$peak" 1024)" \
    "$(ratio "$((peak * 1024))" "$bytes")" "$(secs "$t_wc")" "$(ratio "$t_kesto" "$t_wc")" \
    "$(secs "$t_awk")" "$(ratio "$t_kesto" "$t_awk")" "$(secs "$cpu_kesto")" "$(secs "$cpu_awk")"
  rm -f "$input"
done
if [[ -n ${kesto_time[100000]:-} && -n ${kesto_time[1000000]:-} ]]; then
  echo "growth 100k -> 1M: $(ratio "${kesto_time[1000000]}" "${kesto_time[100000]}")x"
fi
echo "awk is $(awk -W version 2>&1 | head -1 || true)"
echo "Kesto wrote back: $(head -c 40 "$work/JWC_TEMP.TXT" | tr '\r\n' '  ')"
