#!/usr/bin/env bash
# CPU use of the game sitting on a screen in a real window: starts a virtual X display (Xvfb),
# runs the program there with a fresh data folder, waits for it to settle, then reads its CPU
# time over a window of seconds from /proc/<pid>/stat.
# Usage:
#   bench/idle_cpu.sh [path/to/vexaloo] [seconds=10] [settle seconds=6] [program options...]
#     one run on Home (or wherever the options lead), e.g.
#     bench/idle_cpu.sh build/vexaloo 10 6 --window 1080x1920
#   bench/idle_cpu.sh --every-screen [path/to/vexaloo] [seconds=10] [WxH=1080x1920] ["Screen ..."]
#     every screen that waits for a tap, reached by the autoplay and held there
#     (--autoplay-hold): home, painting (the first level's guide), level complete, map, skin offer
set -euo pipefail
every=0
if [[ "${1:-}" == --every-screen ]]; then every=1; shift; fi
bin=${1:-build/vexaloo}
seconds=${2:-10}
work=$(mktemp -d)
display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 2000x2000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
pid=
trap '[[ -n "$pid" ]] && kill "$pid" 2>/dev/null; kill "$xvfb" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 1
hz=$(getconf CLK_TCK)
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }

# measure_one NAME WAIT_FOR SETTLE [program options...]: starts the game, waits until its log holds
# WAIT_FOR (or SETTLE seconds when empty), then SETTLE more seconds, then reads `seconds` of CPU.
measure_one() {
  local name=$1 wait_for=$2 settle=$3
  shift 3
  local data="$work/$name"
  mkdir -p "$data"
  if [[ "$name" == SkinUnlock ]]; then
    echo '{"int": {"CurrentLevel": 9}}' >"$data/prefs.json"
  fi
  DISPLAY=$display "$bin" --data-dir "$data" --log-level info "$@" >"$data/log" 2>&1 &
  pid=$!
  if [[ -n "$wait_for" ]]; then
    for _ in $(seq 1 240); do
      grep -q "$wait_for" "$data/log" && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.5
    done
    grep -q "$wait_for" "$data/log" || { echo "$name: never got to '$wait_for'" >&2; tail -5 "$data/log" >&2; }
  fi
  sleep "$settle"
  local t0 t1
  t0=$(ticks)
  sleep "$seconds"
  t1=$(ticks)
  kill "$pid"
  wait "$pid" || true
  pid=
  awk -v n="$name" -v t=$((t1 - t0)) -v hz="$hz" -v s="$seconds" \
    'BEGIN { printf "%-14s CPU %5.1f %% of one core over %d s\n", n, 100 * t / hz / s, s }'
  if (( ! every )); then grep -E "\[Render\]|\[Display\]" "$data/log" | grep -v screenshot || true; fi
}

if (( ! every )); then
  settle=${3:-6}
  shift $(( $# < 3 ? $# : 3 ))
  measure_one Run "" "$settle" "$@"
  exit 0
fi
size=${3:-1080x1920}
only=${4:-}
measure() { [[ -z "$only" || " $only " == *" $1 "* ]] || return 0; measure_one "$@"; }
measure Home "Enter scene: Home" 4 --window "$size"
measure Painting "autoplay: holding" 4 --window "$size" --autoplay 1 --autoplay-hold Paint
measure LevelComplete "autoplay: holding" 4 --window "$size" --autoplay 1 --autoplay-hold Main
measure Map "autoplay: holding" 4 --window "$size" --autoplay 2 --autoplay-hold Map
measure SkinUnlock "autoplay: holding" 4 --window "$size" --autoplay 2 --autoplay-hold SkinUnlock
