#!/usr/bin/env bash
# CPU use of the game sitting on a screen in a real window: starts a virtual X display (Xvfb),
# runs the program there with a fresh data folder, waits for it to settle on Home, then reads
# its CPU time over a window of seconds from /proc/<pid>/stat.
# Usage: bench/idle_cpu.sh [path/to/vexaloo] [seconds=10] [settle seconds=6] [program options...]
#   e.g. bench/idle_cpu.sh build/vexaloo 10 6 --window 1080x1920
set -euo pipefail
bin=${1:-build/vexaloo}
seconds=${2:-10}
settle=${3:-6}
shift $(( $# < 3 ? $# : 3 ))
data=$(mktemp -d)
display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 2000x2000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$pid" 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$data"' EXIT
sleep 1
DISPLAY=$display "$bin" --data-dir "$data/save" --log-level info "$@" >"$data/log" 2>&1 &
pid=$!
sleep "$settle"
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks)
sleep "$seconds"
t1=$(ticks)
kill "$pid"
wait "$pid" || true
awk -v t=$((t1 - t0)) -v hz="$hz" -v s="$seconds" 'BEGIN { printf "CPU %.1f %% of one core over %d s\n", 100 * t / hz / s, s }'
grep -E "\[Render\]|\[Display\]" "$data/log" | grep -v screenshot || true
