#!/usr/bin/env bash
# Start-up to the first painted frame and peak resident memory: Tamsel against the bare window
# of the same shape, under X (xcb). Each probe exits on its first Paint event and prints its
# peak memory (see firstpaint.h); this script times it from just before exec to its exit.
#
#   bench/ui/startup.sh [TAMSEL_PROBE [BARE_PROBE [RUNS]]]
#
# Probes default to build-bench/bench/ui/startup_probe_{tamsel,bare}; RUNS (default 20) runs
# of each, alternating, after one untimed run of each that warms the page cache. Starts its
# own Xvfb on a free display when DISPLAY is unset. Run it on an otherwise idle machine.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
tamsel=${1:-$root/build-bench/bench/ui/startup_probe_tamsel}
bare=${2:-$root/build-bench/bench/ui/startup_probe_bare}
runs=${3:-20}

for probe in "$tamsel" "$bare"; do
  [[ -x $probe ]] || { echo "startup.sh: no probe at $probe (build it first)" >&2; exit 2; }
done
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "startup.sh: RUNS must be a positive number" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself (-displayfd) and writes its number once it accepts clients.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  local tries
  for ((tries = 0; tries < 100; tries++)); do
    if [[ -s $work/display ]]; then
      export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
      return
    fi
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "startup.sh: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
}

# One run: appends "microseconds kilobytes" to the file named after the probe's kind. The time
# is bash's EPOCHREALTIME, read without forking just before the exec and right after the exit
# (wall clock: a clock step during a run would show as an outlier, which the median drops).
# Its decimal separator follows the locale, hence the strip to whole microseconds.
run_once() {
  local kind=$1 probe=$2 start end kb
  start=$EPOCHREALTIME
  "$probe" >"$work/out" 2>"$work/err" || {
    echo "startup.sh: $probe failed:" >&2
    cat "$work/err" >&2
    exit 1
  }
  end=$EPOCHREALTIME
  kb=$(sed -n 's/^peak_rss_kb=//p' "$work/out")
  [[ -n $kb ]] || { echo "startup.sh: $probe printed no peak memory" >&2; exit 1; }
  start=${start//[.,]/}
  end=${end//[.,]/}
  echo "$(( (10#$end - 10#$start) )) $kb" >>"$work/$kind"
}

# Median of column $2 of file $1.
median() {
  cut -d' ' -f"$2" "$1" | sort -n | awk '{ v[NR] = $1 }
    END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

if [[ -z ${DISPLAY:-} ]]; then start_xvfb; fi
export QT_QPA_PLATFORM=xcb

run_once warmup "$tamsel"
run_once warmup "$bare"
for ((i = 0; i < runs; i++)); do
  run_once tamsel "$tamsel"
  run_once bare "$bare"
done

t_us=$(median "$work/tamsel" 1); b_us=$(median "$work/bare" 1)
t_kb=$(median "$work/tamsel" 2); b_kb=$(median "$work/bare" 2)
awk -v runs="$runs" -v display="$DISPLAY" -v tu="$t_us" -v bu="$b_us" -v tk="$t_kb" -v bk="$b_kb" \
    -v cores="$(nproc)" 'BEGIN {
  printf "Start-up to first paint, medians of %d runs each (xcb on %s, %d cores)\n", runs, display, cores
  printf "%-12s %12s %14s\n", "window", "start-up ms", "peak RSS MiB"
  printf "%-12s %12.1f %14.1f\n", "bare window", bu / 1000, bk / 1024
  printf "%-12s %12.1f %14.1f\n", "Tamsel", tu / 1000, tk / 1024
  printf "%-12s %11.2fx %13.2fx\n", "Tamsel/bare", tu / bu, tk / bk
}'
