#!/usr/bin/env bash
# Plays N levels headless and reads the resident set from /proc/<pid>/status each time the
# program prints "autoplay: won level <n>". One sample swings by a megabyte or two with the level
# just played (what its pictures left free since the last scene change), so the curve is read
# over windows of 20 levels: the lowest, the median and the highest sample of each. The last
# lines give the curve from level 40 on: the median of levels 40-59 against the median of the
# last 20 levels, and the range of every sample from level 40. A second reading is taken as the
# map opens after each win, just after leaving the game screen returned its freed memory: what
# the program holds from one level to the next, without the level just played.
# Usage: bench/autoplay_memory.sh [path/to/vexaloo] [levels=205]
set -euo pipefail
bin=${1:-build/vexaloo}
levels=${2:-205}
data=$(mktemp -d)
fifo="$data/out"
mkfifo "$fifo"
trap 'rm -rf "$data"' EXIT

"$bin" --headless --fixed-step --autoplay "$levels" --data-dir "$data/save" --log-level info >"$fifo" 2>&1 &
pid=$!
peak=0
won=0
: >"$data/samples"
: >"$data/between"
while IFS= read -r line; do
  if [[ $line == *"Enter scene: Map" && $won -gt 0 ]]; then
    rss=$(awk '$1 == "VmRSS:" { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
    [[ -n $rss ]] && echo "$won $rss" >>"$data/between"
  elif [[ $line =~ ^autoplay:\ won\ level\ ([0-9]+) ]]; then
    won=${BASH_REMATCH[1]}
    # Both figures from one read: the program may exit right after its last line.
    status=$(cat "/proc/$pid/status" 2>/dev/null || true)
    hwm=$(awk '$1 == "VmHWM:" { print $2 }' <<<"$status")
    rss=$(awk '$1 == "VmRSS:" { print $2 }' <<<"$status")
    [[ -n $hwm ]] && peak=$hwm
    [[ -n $rss ]] && echo "${BASH_REMATCH[1]} $rss" >>"$data/samples"
  fi
done <"$fifo"
wait "$pid"

# Windows of 20 levels from level 40 back and forth (1-19 and 20-39 lead in).
sort -k1,1n "$data/samples" | awk -v peak="$peak" -v last="$levels" '
  function mib(k) { return k / 1024 }
  function window(n) { return n < 20 ? 0 : int(n / 20) }
  function median(w,   i, j, t, n, v) {
    n = count[w]
    for (i = 1; i <= n; i++) v[i] = s[w, i]
    for (i = 2; i <= n; i++) for (j = i; j > 1 && v[j - 1] > v[j]; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
    return v[int((n + 1) / 2)]
  }
  {
    n = $1; r = $2; w = window(n)
    s[w, ++count[w]] = r
    if (!(w in low) || r < low[w]) low[w] = r
    if (r > high[w]) high[w] = r
    first[w] = first[w] ? first[w] : n; lastn[w] = n
    if (n >= 40) { if (!from40 || r < lo40) lo40 = r; if (r > hi40) hi40 = r; from40 = 1 }
    if (n > last - 20) tail[++ntail] = r
    maxw = w > maxw ? w : maxw
  }
  END {
    for (w = 0; w <= maxw; w++) if (count[w])
      printf "levels %3d-%3d  rss min %5.1f  median %5.1f  max %5.1f MiB\n", first[w], lastn[w], mib(low[w]), mib(median(w)), mib(high[w])
    printf "peak %.1f MiB\n", mib(peak)
    if (from40 && count[2]) {
      for (i = 1; i <= ntail; i++) s["t", i] = tail[i]; count["t"] = ntail
      printf "from level 40: median %.1f MiB (levels 40-59), %.1f MiB (last 20 levels), change %+.1f MiB; every sample within %.1f-%.1f MiB\n",
             mib(median(2)), mib(median("t")), mib(median("t") - median(2)), mib(lo40), mib(hi40)
    }
  }'

# The map's readings: levels 40-59 against the last 20 levels, medians.
sort -k1,1n "$data/between" | awk -v last="$levels" '
  function median(a, n,   i, j, t) {
    for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
    return a[int((n + 1) / 2)]
  }
  $1 >= 40 && $1 < 60 { early[++ne] = $2 }
  $1 > last - 20 { late[++nl] = $2 }
  END {
    if (ne && nl)
      printf "between levels (as the map opens): median %.1f MiB (levels 40-59), %.1f MiB (last 20 levels), change %+.1f MiB\n",
             median(early, ne) / 1024, median(late, nl) / 1024, (median(late, nl) - median(early, ne)) / 1024
  }'
