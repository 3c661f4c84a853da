#!/usr/bin/env bash
# SPDX-License-Identifier: BSL-1.0

# Instructions per item of each list_bench operation, counted with callgrind
# (they repeat exactly from run to run), for Tallox::CursorList beside
# std::forward_list and std::list doing the same work:
#   - all instructions of the operation, including the allocator and the
#     item's copy constructor and destructor, and
#   - the list code alone: the instructions in the benchmark executable's own
#     functions, where the list operations are inlined, less the record's
#     copy constructor.
#
#   bench/callgrind_ops.sh [BUILD_DIR]     (default: build/release)
#
# Environment: COUNT (items per list, default 100000), ITEMS (default
# "int DynamicPerson"), OPERATIONS (default: every operation of the table in
# bench/BenchOperations.h), JOBS (callgrind runs at a time, default: the
# number of processors), HARDENED (1: count the lists built with the checked
# preconditions on, ops_workload_hardened; std::forward_list and std::list
# are the same either way).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
count=${COUNT:-100000}
read -r -a items <<<"${ITEMS:-int DynamicPerson}"
containers=(CursorList forward_list list)
jobs=${JOBS:-$(nproc)}

# shellcheck source=bench/workload_build.sh
source bench/workload_build.sh
require_tools callgrind_ops "valgrind" valgrind callgrind_annotate
workload=ops_workload
[[ ${HARDENED:-0} == 1 ]] && workload=ops_workload_hardened
build_release_target callgrind_ops "$build" "$workload"
exe=$build/bench/$workload
if [[ -n ${OPERATIONS:-} ]]; then
  read -r -a operations <<<"$OPERATIONS"
else
  mapfile -t operations < <("$exe" --list)
fi
profiles=$build/callgrind-ops
[[ ${HARDENED:-0} == 1 ]] && profiles=$build/callgrind-ops-hardened
mkdir -p "$profiles"

runs=()
for item in "${items[@]}"; do
  for operation in "${operations[@]}"; do
    for container in "${containers[@]}"; do runs+=("$operation.$item.$container"); done
  done
done

echo "Counting instructions of ${#runs[@]} operations on $count items ($jobs at a time)..."
running=0
for run in "${runs[@]}"; do
  IFS=. read -r operation item container <<<"$run"
  valgrind --tool=callgrind --toggle-collect='MeasuredRegion*' \
    --callgrind-out-file="$profiles/$run.out" \
    "$exe" "$operation" "$item" "$container" "$count" >/dev/null 2>"$profiles/$run.log" &
  if ((++running >= jobs)); then
    wait -n
    ((running--))
  fi
done
wait

# Prints "total own" instructions of one profile.
figures() {
  local total
  total=$(awk '/^(summary|totals):/ { print $2; exit }' "$profiles/$1.out")
  callgrind_annotate --threshold=100 "$profiles/$1.out" 2>/dev/null |
    awk -v exe="$(basename "$exe")" -v total="$total" '
      /^ *[0-9,]+ \([ 0-9.]+%\) / && !/PROGRAM TOTALS/ && !/DynamicPerson::~?DynamicPerson\(/ {
        ir = $1; gsub(",", "", ir)
        if ($0 ~ ("/" exe "\\]$")) own += ir
      }
      END { print total, own + 0 }'
}

echo
echo "Instructions per item: all of the operation (allocator and item copies included),"
echo "and the list code alone; ratios are CursorList / std::forward_list"
echo
printf '%-17s %-13s | %10s %12s %10s %6s | %10s %12s %10s %6s\n' "" "" "all:" "" "" "" \
  "list code:" "" "" ""
printf '%-17s %-13s | %10s %12s %10s %6s | %10s %12s %10s %6s\n' operation item CursorList \
  forward_list list ratio CursorList forward_list list ratio
for item in "${items[@]}"; do
  for operation in "${operations[@]}"; do
    declare -A all=() own=()
    for container in "${containers[@]}"; do
      read -r total mine < <(figures "$operation.$item.$container")
      all[$container]=$total
      own[$container]=$mine
    done
    awk -v n="$count" -v op="$operation" -v item="$item" \
      -v at="${all[CursorList]}" -v af="${all[forward_list]}" -v al="${all[list]}" \
      -v ot="${own[CursorList]}" -v of="${own[forward_list]}" -v ol="${own[list]}" 'BEGIN {
        printf "%-17s %-13s | %10.2f %12.2f %10.2f %6.3f | %10.2f %12.2f %10.2f %6.3f\n",
          op, item, at / n, af / n, al / n, at / af, ot / n, of / n, ol / n, (of > 0 ? ot / of : 0)
      }'
  done
done
echo
echo "Profiles: $profiles/<operation>.<item>.<container>.out"
