#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up to the first painted window, and peak memory, of the exercise window against the
# smallest Qt Widgets program showing one window, side by side on one X server.
#   bench/startup.sh [runs]      (run scripts/bench first, or it builds what it needs)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
bin=build/release/bench
[[ -x $bin/startup_probe_ormelage ]] || { cmake --preset release >/dev/null; cmake --build --preset release >/dev/null; }

source scripts/xvfb.sh
start_xvfb 1280x960x24
trap 'stop_xvfb' EXIT
export QT_QPA_PLATFORM=xcb

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
for probe in minimal ormelage; do
  times=() memory=()
  for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    kib=$("$bin/startup_probe_$probe" 2>/dev/null)
    end=$(date +%s%N)
    times+=($(( (end - start) / 1000000 )))
    memory+=("$kib")
  done
  printf '%-9s start-up to first paint: %4s ms   peak memory: %6s KiB   (median of %s)\n' "$probe" \
    "$(printf '%s\n' "${times[@]}" | median)" "$(printf '%s\n' "${memory[@]}" | median)" "$runs"
done
