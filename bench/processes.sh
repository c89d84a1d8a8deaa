#!/bin/sh
# Whole processes, as ratios measured in one run: builds a Release tree with the benchmarks,
# runs bench_processes (batch runs against cat, each with its file work alone for reference,
# start-up against a hello-world, peak RSS, a crowded DATA folder, a headless interactive run
# against its batch run), then the CPU time and context switches of a window that waits for a
# key for 10 s under Xvfb.
#   bench/processes.sh [BUILD_DIR]
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build-bench}
if [ "${2:-}" != "--inside" ]; then
  cmake -S "$top" -B "$build" -DTAV_BENCHMARKS=ON -DTAV_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" -j 8 --target tav_ovl tav_shell_exe bench_processes bench_hello_world bench_file_work >/dev/null
  status=0
  TAV_MUTE=1 "$build/bin/bench_processes" "$build/bin/TAV.ovl" "$build/bin/bench_hello_world" \
    "$build/bin/bench_file_work" || status=1
  xvfb-run -a -s "-screen 0 1400x1050x24 -noreset" "$0" "$build" --inside || status=1
  exit $status
fi

. "$top/tests/programs/key_reads.sh"
ovl="$build/bin/TAV.ovl"
work=$(mktemp -d)
sock="tavbench$$"
trap 'tmux -L "$sock" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir "$work/DATA"
printf '2 1 0\r\nBEAM\r\n1\r\n2\r\n2.1e8\r\n3\r\n1 0\r\n2 0\r\n3 0\r\n0 0 0 0 0\r\n2 0 0 -5 0\r\n1 2 1 1\r\n1 0.01 0.0001\r\n0 0 0 0\r\n' \
  >"$work/DATA/BEAM.dat"
tmux -L "$sock" new-session -d -x 80 -y 25 \
  "cd '$work' && echo \$\$ >pid && DISPLAY='$DISPLAY' TAV_MUTE=1 SDL_AUDIODRIVER=dummy TERM=tmux-256color exec '$ovl' --snapshots '$work/snaps' DATA/BEAM 2>err"
for _ in $(seq 100); do
  tmux -L "$sock" capture-pane -p 2>/dev/null | grep -q 'Перенастроить' && break
  sleep 0.1
done
done_reads=$(reads "$work/snaps")
tmux -L "$sock" send-keys N
timeout 30 xdotool search --sync --classname 'TAV.ovl' >/dev/null
wait_read "$work/snaps" "$done_reads"
sleep 1  # the first picture is presented and the program waits for its key
pid=$(cat "$work/pid")
# CPU nanoseconds and context switches of every thread of the process.
cpu() { cat /proc/"$pid"/task/*/schedstat | awk '{ s += $1 } END { print s }'; }
switches() {
  cat /proc/"$pid"/task/*/status | awk '/ctxt_switches/ { s += $2 } END { print s }'
}
cpu0=$(cpu); sw0=$(switches)
sleep 10
cpu1=$(cpu); sw1=$(switches)
ms=$(awk -v a="$cpu0" -v b="$cpu1" 'BEGIN { printf "%.2f", (b - a) / 1e6 }')
echo "idle window for 10 s: $ms ms of CPU (target 5 ms), $((sw1 - sw0)) context switches"
awk -v ms="$ms" 'BEGIN { exit !(ms <= 5) }'
