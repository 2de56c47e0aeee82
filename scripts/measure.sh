#!/usr/bin/env bash
# Measures what the README quotes: the time and system calls of one checksummed write beside
# the design's way of writing, and the start-up time and peak memory of the editor beside a
# bare Qt program that shows one empty window. Prints the figures; changes nothing.
set -euo pipefail
KELMAR_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BENCH="$KELMAR_ROOT/build/bench/bench"
RUNS="${RUNS:-21}"

# calls KIND WAY COUNT: the system calls of COUNT writes, as "total read write flush stat".
calls() {
    local out
    out="$(mktemp)"
    strace -c -o "$out" "$BENCH/bench_savewrite" --repeat "$1" "$2" "$3"
    awk '$NF=="total" {t=$(NF-2)} $NF=="pread64" {r=$4} $NF=="pwrite64" {w=$4}
         $NF=="fdatasync" {f=$4} $NF=="newfstatat" || $NF=="stat" {s+=$4}
         END {print t+0, r+0, w+0, f+0, s+0}' "$out"
    rm -f "$out"
}

# measure COMMAND...: "median milliseconds, median peak KiB" over RUNS runs.
measure() {
    local i start end times=() mems=() out
    out="$(mktemp)"
    for ((i = 0; i < RUNS; i++)); do
        start=$(date +%s%N)
        /usr/bin/time -f '%M' -o "$out" "$@" >/dev/null 2>&1
        end=$(date +%s%N)
        times+=("$(((end - start) / 1000))")
        mems+=("$(tail -n 1 "$out")")
    done
    rm -f "$out"
    printf '%s\n' "${times[@]}" | sort -n |
        awk -v n="$RUNS" 'NR == int((n + 1) / 2) {printf "%.1f ", $1 / 1000}'
    printf '%s\n' "${mems[@]}" | sort -n | awk -v n="$RUNS" 'NR == int((n + 1) / 2) {print $1}'
}

# startup PLATFORM-LABEL: the editor's start-up beside the bare Qt window's, on this display.
startup() {
    local save et em bt bm
    save="$(mktemp --suffix=.srm)"
    "$BENCH/bench_savewrite" --make-save "$save"
    read -r et em < <(measure "$BENCH/startup_probe" "$save")
    read -r bt bm < <(measure "$BENCH/bare_qt_window")
    rm -f "$save"
    awk -v p="$1" -v et="$et" -v em="$em" -v bt="$bt" -v bm="$bm" 'BEGIN {
        printf "%-9s editor %5.1f ms %5.1f MiB | bare Qt %5.1f ms %5.1f MiB | ratio %.2f time, %.2f memory\n",
               p, et, em / 1024, bt, bm / 1024, et / bt, em / bm }'
}

if [ "${1:-}" = "--startup-on-this-display" ]; then
    QT_QPA_PLATFORM=xcb startup "xcb/Xvfb"
    exit 0
fi

source "$KELMAR_ROOT/scripts/deps.sh"
kelmar_install_deps libbenchmark-dev strace time xvfb xauth
kelmar_build bench

echo "== One write: time (Google Benchmark) =="
"$BENCH/bench_savewrite" --benchmark_min_time=0.5

echo
echo "== One write: system calls (strace -c, per write, process start-up taken off) =="
N=50 # strace slows every call down, and the design's way makes thousands per write
for kind in byte class money; do
    for way in ours design; do
        read -r t0 r0 w0 f0 s0 < <(calls "$kind" "$way" 0)
        read -r t1 r1 w1 f1 s1 < <(calls "$kind" "$way" "$N")
        awk -v k="$kind" -v w="$way" -v n="$N" -v t="$((t1 - t0))" -v r="$((r1 - r0))" \
            -v p="$((w1 - w0))" -v f="$((f1 - f0))" -v s="$((s1 - s0))" 'BEGIN {
            printf "%-6s %-7s %7.1f calls per write (read %.1f, write %.1f, flush %.1f, stat %.1f)\n",
                   k, w, t / n, r / n, p / n, f / n, s / n }'
    done
done

echo
echo "== Start-up to the main window shown, median of $RUNS runs =="
QT_QPA_PLATFORM=offscreen startup offscreen
if command -v xvfb-run >/dev/null 2>&1; then
    # The same on a real X server: this script runs itself there for that part.
    xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" \
        bash "$0" --startup-on-this-display
fi
