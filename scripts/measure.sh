#!/usr/bin/env bash
# Measures what docs/performance.md quotes: the time and system calls of one checksummed write beside
# the design's way of writing, and the start-up time and peak memory of the editor beside a
# bare Qt program that shows a window of a label, two options, a line edit and a button.
# Prints the figures; changes nothing.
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

# once COMMAND...: "microseconds peak-KiB" of one run of COMMAND.
once() {
    local start end out
    out="$(mktemp)"
    start=$(date +%s%N)
    /usr/bin/time -f '%M' -o "$out" "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    echo "$(((end - start) / 1000)) $(tail -n 1 "$out")"
    rm -f "$out"
}

# median_of EXPRESSION: the median of an awk EXPRESSION over the lines on standard input.
median_of() {
    awk "{print $1}" | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'
}

# startup PLATFORM-LABEL: the editor's start-up beside the bare Qt window's, on this display.
# The two run in turn, RUNS times each after one run each not counted, and each ratio is the
# median of the ratios pair by pair: a machine whose speed drifts slows both of a pair alike.
startup() {
    local save i pairs=() et em bt bm table
    save="$(mktemp --suffix=.srm)"
    "$BENCH/bench_savewrite" --make-save "$save"
    once "$BENCH/startup_probe" "$save" >/dev/null
    once "$BENCH/bare_qt_window" >/dev/null
    for ((i = 0; i < RUNS; i++)); do
        read -r et em < <(once "$BENCH/startup_probe" "$save")
        read -r bt bm < <(once "$BENCH/bare_qt_window")
        pairs+=("$et $em $bt $bm")
    done
    rm -f "$save"
    table="$(printf '%s\n' "${pairs[@]}")"
    awk -v p="$1" -v et="$(median_of '$1' <<<"$table")" -v em="$(median_of '$2' <<<"$table")" \
        -v bt="$(median_of '$3' <<<"$table")" -v bm="$(median_of '$4' <<<"$table")" \
        -v rt="$(median_of '$1 / $3' <<<"$table")" -v rm="$(median_of '$2 / $4' <<<"$table")" 'BEGIN {
        printf "%-9s editor %5.1f ms %5.1f MiB | bare Qt %5.1f ms %5.1f MiB | ratio %.2f time, %.2f memory\n",
               p, et / 1000, em / 1024, bt / 1000, bm / 1024, rt, rm }'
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
echo "== Start-up to the main window shown, medians of $RUNS runs in turn with the bare window =="
QT_QPA_PLATFORM=offscreen startup offscreen
if command -v xvfb-run >/dev/null 2>&1; then
    # The same on a real X server: this script runs itself there for that part.
    xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" \
        bash "$0" --startup-on-this-display
fi
