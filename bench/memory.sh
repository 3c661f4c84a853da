#!/usr/bin/env bash
# SPDX-License-Identifier: BSL-1.0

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
# Then small lists: the bytes that one list of 1 to 8 ints takes in all, its
# object included, from the peak of a process holding LISTS such lists
# (small_lists_workload) less that of one holding none, on CursorList with
# std::allocator, the pooled CursorList and std::forward_list, and the
# pooled list's bytes divided by CursorList's.
#
# Environment: COUNT (items, default 1000000), ITEMS (default
# "int DynamicPerson"), CONTAINERS (default
# "List CursorList IndexedList PoolCursorList forward_list list"), LISTS
# (small lists, default 100000).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
count=${COUNT:-1000000}
read -r -a items <<<"${ITEMS:-int DynamicPerson}"
read -r -a containers <<<"${CONTAINERS:-List CursorList IndexedList PoolCursorList forward_list list}"
lists=${LISTS:-100000}

# shellcheck source=bench/workload_build.sh
source bench/workload_build.sh
require_tools memory "time" /usr/bin/time
build_release_target memory "$build" ops_workload
build_release_target memory "$build" small_lists_workload
exe=$build/bench/ops_workload
small=$build/bench/small_lists_workload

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

small_peak_kib() {  # peak RSS in KiB of small_lists_workload: CONTAINER LISTS ITEMS
  /usr/bin/time -f '%M' "$small" "$1" "$2" "$3" 2>&1 >/dev/null | tail -n 1
}
object_bytes() {  # the size of one list object: CONTAINER
  "$small" "$1" 1 0 | sed -E 's/.*objects of ([0-9]+) bytes/\1/'
}

echo
echo "Bytes per small list of ints: the peak of $lists lists held at once less the peak with"
echo "none, divided by $lists, its object included (all) and without it (heap)"
echo
small_containers=(CursorList PoolCursorList forward_list)
printf '%-6s' items
for container in "${small_containers[@]}"; do
  printf ' %14s %8s' "$container" heap
done
printf ' %10s %10s\n' "pool/CL" "heap"
for items in 1 2 3 4 5 6 7 8; do
  printf '%-6d' "$items"
  all=()
  heap=()
  for container in "${small_containers[@]}"; do
    full=$(small_peak_kib "$container" "$lists" "$items")
    empty=$(small_peak_kib "$container" 0 "$items")
    object=$(object_bytes "$container")
    all+=("$(awk -v full="$full" -v empty="$empty" -v n="$lists" 'BEGIN { printf "%.1f", (full - empty) * 1024 / n }')")
    heap+=("$(awk -v a="${all[-1]}" -v o="$object" 'BEGIN { printf "%.1f", a - o }')")
    printf ' %14s %8s' "${all[-1]}" "${heap[-1]}"
  done
  awk -v pa="${all[1]}" -v ca="${all[0]}" -v ph="${heap[1]}" -v ch="${heap[0]}" \
    'BEGIN { printf " %10.2f %10.2f\n", pa / ca, ph / ch }'
done
