#!/usr/bin/env bash
# Bytes per item of each list: the peak resident memory of a process that
# fills one list with COUNT copies of an item (ops_workload push_back),
# divided by COUNT, for the library's three lists, std::forward_list and
# std::list, with int and with the stress test's record. Also given: the same
# less the peak of the same process with an empty list (the program itself,
# about 3 MiB), which leaves the list's own memory: its nodes, the allocator's
# headers and, for the record, its two name arrays.
#
#   bench/memory.sh [BUILD_DIR]     (default: build/release)
#
# Environment: COUNT (items, default 1000000), ITEMS (default
# "int DynamicPerson"), CONTAINERS (default
# "List CursorList IndexedList forward_list list").
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
count=${COUNT:-1000000}
read -r -a items <<<"${ITEMS:-int DynamicPerson}"
read -r -a containers <<<"${CONTAINERS:-List CursorList IndexedList forward_list list}"

# shellcheck source=bench/workload_build.sh
source bench/workload_build.sh
require_tools memory "time" /usr/bin/time
build_release_target memory "$build" ops_workload
exe=$build/bench/ops_workload

peak_kib() {  # peak RSS in KiB of ops_workload filling one list: ITEM CONTAINER COUNT
  /usr/bin/time -f '%M' "$exe" push_back "$1" "$2" "$3" 2>&1 >/dev/null | tail -n 1
}

echo "Peak resident memory of a process filling one list with $count items"
echo
printf '%-13s %-13s %12s %14s %14s\n' item container "peak KiB" "bytes/item" "less empty"
for item in "${items[@]}"; do
  for container in "${containers[@]}"; do
    full=$(peak_kib "$item" "$container" "$count")
    empty=$(peak_kib "$item" "$container" 0)
    awk -v item="$item" -v c="$container" -v full="$full" -v empty="$empty" -v n="$count" 'BEGIN {
      printf "%-13s %-13s %12d %14.1f %14.1f\n", item, c, full, full * 1024 / n, (full - empty) * 1024 / n
    }'
  done
done
