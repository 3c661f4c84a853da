#!/usr/bin/env bash
# SPDX-License-Identifier: BSL-1.0

# What the checked preconditions cost in wall time: list_bench, built with
# the checks off and with TALLOX_HARDENED=1 (list_bench_hardened), timing
# CursorList only. The two runs alternate ROUNDS times; for each benchmark
# the script prints the median nanoseconds per item of each and the ratio
# on / off. Each run also times std::forward_list, which is the same in both
# builds, so the ratio of CursorList to it within each run, on against off,
# gives the cost with the machine's drift between runs taken out.
#
#   bench/hardened.sh [BUILD_DIR] [list_bench arguments...]
#
# BUILD_DIR, an existing folder, defaults to build/release (configured with
# the release preset if it has no build). Operations and list_bench's flags
# go to both runs, for example:
# bench/hardened.sh build/release push_front insert_after walk.
# Environment: ROUNDS (runs of each, default 3).
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/release
if [[ $# -gt 0 && -d $1 ]]; then
  build=$1
  shift
fi
rounds=${ROUNDS:-3}

# shellcheck source=bench/workload_build.sh
source bench/workload_build.sh
require_tools hardened "python3" python3
build_release_target hardened "$build" list_bench
build_release_target hardened "$build" list_bench_hardened
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The operations named become part of the filter; flags go as they are.
operations=() flags=()
for arg in "$@"; do
  if [[ $arg == --* ]]; then flags+=("$arg"); else operations+=("$arg"); fi
done
pattern=$(IFS='|' && echo "${operations[*]:-[^/]+}")
filter="--benchmark_filter=^($pattern)/[^/]+/(CursorList|forward_list)/"

for ((round = 1; round <= rounds; ++round)); do
  for exe in list_bench list_bench_hardened; do
    echo "round $round of $rounds: $exe" >&2
    "$build/bench/$exe" "${flags[@]}" "$filter" \
      --benchmark_repetitions=1 --benchmark_display_aggregates_only=false \
      --benchmark_out="$scratch/$exe.$round.json" --benchmark_out_format=json >/dev/null
  done
done

python3 - "$scratch" <<'PY'
# For each CursorList benchmark: the median ns per item off and on, and the
# medians of its ratio to std::forward_list in the same run, off and on,
# whose quotient is the cost of the checks with the machine's drift taken
# out.
import glob, json, statistics, sys
from collections import defaultdict

# (operation/item/size, container) -> exe -> round -> ns per item
times = defaultdict(lambda: defaultdict(dict))
for path in glob.glob(sys.argv[1] + "/*.json"):
    exe, round_ = path.split("/")[-1].split(".")[:2]
    for run in json.load(open(path))["benchmarks"]:
        if run.get("run_type") != "iteration":
            continue
        operation, item, container, items = run["name"].split("/")[:4]
        scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[run["time_unit"]]
        key = (operation + "/" + item + "/" + items, container)
        times[key][exe][round_] = run["real_time"] * scale / float(items)

def median(values):
    return statistics.median(values) if values else float("nan")

print("%-36s %9s %9s %7s | %9s %9s %7s" % ("CursorList, ns per item", "off", "on", "on/off",
                                            "off/fl", "on/fl", "on/off"))
for (row, container) in sorted(times):
    if container != "CursorList":
        continue
    mine, theirs = times[(row, container)], times.get((row, "forward_list"), {})
    cells = []
    for exe in ("list_bench", "list_bench_hardened"):
        cells.append(median(list(mine[exe].values())))
        cells.append(median([mine[exe][r] / theirs[exe][r] for r in mine[exe]
                             if r in theirs.get(exe, {})]))
    off, off_ratio, on, on_ratio = cells
    print("%-36s %9.2f %9.2f %7.3f | %9.3f %9.3f %7.3f" % (row, off, on, on / off, off_ratio,
                                                           on_ratio, on_ratio / off_ratio))
PY
