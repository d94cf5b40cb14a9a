#!/usr/bin/env bash
# Plays N levels headless and reports the resident set at chosen levels and the peak, read from
# /proc/<pid>/status when the program prints "autoplay: won level <n>". The last line gives the
# curve from level 40 on: the change from the level-40 sample to the last one and the range of
# the samples in between.
# Usage: bench/autoplay_memory.sh [path/to/vexaloo] [levels=205] [sample levels="20 40 60 ... N"]
set -euo pipefail
bin=${1:-build/vexaloo}
levels=${2:-205}
marks=" ${3:-20 40 60 80 100 120 140 160 180 $levels} "
data=$(mktemp -d)
fifo="$data/out"
mkfifo "$fifo"
trap 'rm -rf "$data"' EXIT

"$bin" --headless --fixed-step --autoplay "$levels" --data-dir "$data/save" --log-level warning >"$fifo" 2>/dev/null &
pid=$!
mib() { awk -v v="$1" 'BEGIN { printf "%.1f", v / 1024 }'; }
first="" last="" peak=0 base="" low="" high=""
while IFS= read -r line; do
  if [[ $line =~ ^autoplay:\ won\ level\ ([0-9]+) ]]; then
    n=${BASH_REMATCH[1]}
    # Both figures from one read: the program may exit right after its last line.
    status=$(cat "/proc/$pid/status" 2>/dev/null || true)
    hwm=$(awk '$1 == "VmHWM:" { print $2 }' <<<"$status")
    [[ -n $hwm ]] && peak=$hwm
    if [[ $marks == *" $n "* ]]; then
      rss=$(awk '$1 == "VmRSS:" { print $2 }' <<<"$status")
      printf 'level %4d  rss %6s MiB  peak %6s MiB\n' "$n" "$(mib "$rss")" "$(mib "$hwm")"
      [[ -z $first ]] && first=$rss
      last=$rss
      if (( n >= 40 )); then
        [[ -z $base ]] && base=$rss low=$rss high=$rss
        (( rss < low )) && low=$rss
        (( rss > high )) && high=$rss
      fi
    fi
  fi
done <"$fifo"
wait "$pid"
echo "peak $(mib "$peak") MiB, growth $(mib $((last - first))) MiB between the first and last sample"
if [[ -n $base ]]; then
  echo "from level 40: $(mib $((last - base))) MiB at the last sample, samples within $(mib "$low")-$(mib "$high") MiB"
fi
