#!/usr/bin/env bash
# SPDX-License-Identifier: BSL-1.0

# The stress workload on Tallox::CursorList beside the same work on
# std::forward_list: one million DynamicPerson records appended to a heap
# list, assigned to a second heap list, and both lists deleted. For each
# allocator (the default one, std::pmr::polymorphic_allocator over a
# monotonic_buffer_resource and over an unsynchronized_pool_resource, and
# Tallox::PoolAllocator, "nodepool") it
# prints
#   - instructions executed (callgrind's Ir for the whole process; they repeat
#     exactly from run to run) and the ratio to std::forward_list,
#   - where those instructions go: the allocator (malloc and free, operator
#     new and delete, the memory resources), the record's copy constructor and
#     its strlen and memcpy, the executable's own code (the list operations,
#     inlined into the workload), and the rest (process start-up),
#   - the median wall time of ROUNDS interleaved runs (measured inside the
#     program around the workload), with the ratio to std::forward_list,
#   - peak memory (maximum resident set size), system time and minor page
#     faults, medians over the same runs;
# and the whole program: the instructions of list_driver (its 22 tests, the
# stress test appending a million records) beside those of the stress work
# alone on std::forward_list with a million records, and their ratio.
#
#   bench/callgrind_stress.sh [BUILD_DIR]     (default: build/release)
#
# BUILD_DIR is configured with the release preset if it has no build yet, and
# the stress_workload and list_driver targets are built in it. The callgrind profiles stay in
# BUILD_DIR/callgrind/ for a closer look, for example
#   callgrind_annotate BUILD_DIR/callgrind/CursorList.default.out
#
# Environment: ROUNDS (wall-time runs per configuration, default 7),
# COUNT (records, default 1000000), ALLOCATORS (default
# "default monotonic pool nodepool"), JOBS (callgrind runs at a time, default: the
# number of processors, at most 6).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
rounds=${ROUNDS:-7}
count=${COUNT:-1000000}
read -r -a allocators <<<"${ALLOCATORS:-default monotonic pool nodepool}"
containers=(CursorList forward_list)
jobs=${JOBS:-$(nproc)}
((jobs > 6)) && jobs=6

# shellcheck source=bench/workload_build.sh
source bench/workload_build.sh
require_tools callgrind_stress "valgrind time" valgrind callgrind_annotate /usr/bin/time
build_release_target callgrind_stress "$build" stress_workload
build_release_target callgrind_stress "$build" list_driver
exe=$build/bench/stress_workload
driver=$build/driver/list_driver
profiles=$build/callgrind
mkdir -p "$profiles"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

configs=()
for allocator in "${allocators[@]}"; do
  for container in "${containers[@]}"; do configs+=("$container.$allocator"); done
done

# The whole program, list_driver's 22 tests (its stress test appends a
# million records), against its peer: the stress work alone on
# std::forward_list with the default allocator and a million records.
peer=forward_list.default
if ((count != 1000000)) || [[ " ${configs[*]} " != *" $peer "* ]]; then peer=peer; fi

# --- Instructions --------------------------------------------------------
echo "Running ${#configs[@]} workloads of $count records and list_driver under callgrind" \
  "($jobs at a time)..."
running=0
profile() {  # NAME COMMAND...: one callgrind run in the background
  local name=$1
  shift
  valgrind --tool=callgrind --callgrind-out-file="$profiles/$name.out" "$@" \
    >/dev/null 2>"$profiles/$name.log" &
  if ((++running >= jobs)); then
    wait -n
    ((running--))
  fi
}
profile list_driver "$driver"
[[ $peer == peer ]] && profile peer "$exe" forward_list default 1000000
for config in "${configs[@]}"; do
  profile "$config" "$exe" "${config%%.*}" "${config#*.}" "$count"
done
wait

instructions() {  # total Ir of one profile
  awk '/^(summary|totals):/ { print $2; exit }' "$profiles/$1.out"
}

# Splits a profile's instructions into allocator (libc's malloc family and
# everything in libstdc++, which here is operator new and delete and the
# memory resources), record copies, the executable's own code and the rest,
# as percentages of the total.
breakdown() {  # PROFILE [EXECUTABLE]
  callgrind_annotate --threshold=100 "$profiles/$1.out" 2>/dev/null |
    awk -v exe="$(basename "${2:-$exe}")" '
      /^ *[0-9,]+ \([ 0-9.]+%\) / && !/PROGRAM TOTALS/ {
        ir = $1; gsub(",", "", ir); line = $0
        if (line ~ /malloc\.c|arena\.c|morecore|sbrk|brk\.c|mmap|libstdc\+\+\.so/) alloc += ir
        else if (line ~ /DynamicPerson::~?DynamicPerson\(|strlen|memcpy|memmove/) record += ir
        else if (line ~ ("/" exe "\\]$")) own += ir
        else other += ir
        total += ir
      }
      END {
        printf "%5.1f%% allocator, %5.1f%% record copies, %5.1f%% list and workload code (%d), %4.1f%% other\n",
          100 * alloc / total, 100 * record / total, 100 * own / total, own, 100 * other / total
      }'
}

# --- Wall time and memory ------------------------------------------------
echo "Running each workload $rounds times, interleaved..."
for ((round = 0; round < rounds; ++round)); do
  order=("${configs[@]}")
  if ((round % 2 == 1)); then  # every other round in reverse order
    order=()
    for ((i = ${#configs[@]} - 1; i >= 0; --i)); do order+=("${configs[i]}"); done
  fi
  for config in "${order[@]}"; do
    line=$(/usr/bin/time -f '%M %S %R' -o "$scratch/usage" \
      "$exe" "${config%%.*}" "${config#*.}" "$count")
    total=${line##*total_ms=}
    read -r rss sys faults <"$scratch/usage"
    steps=$(sed -E 's/[a-z_]+_ms=//g; s/^[^ ]+ [^ ]+ count=[0-9]+ //' <<<"$line")
    echo "$total $rss $sys $faults $steps" >>"$scratch/$config.runs"
  done
done

median() {  # median of column $2 of file $1
  sort -g -k "$2,$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END {
    if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# --- Report --------------------------------------------------------------
echo
echo "Stress workload: $count DynamicPerson records appended, assigned, both lists deleted"
echo "(ratios are CursorList / std::forward_list with the same allocator)"
echo
printf '%-10s %-13s %15s %7s %11s %7s %9s %7s %9s\n' allocator container instructions ratio \
  "median ms" ratio "peak MiB" "sys s" "minor pf"
for allocator in "${allocators[@]}"; do
  base_ir=$(instructions "forward_list.$allocator")
  base_ms=$(median "$scratch/forward_list.$allocator.runs" 1)
  for container in "${containers[@]}"; do
    config=$container.$allocator
    ir=$(instructions "$config")
    ms=$(median "$scratch/$config.runs" 1)
    rss=$(median "$scratch/$config.runs" 2)
    sys=$(median "$scratch/$config.runs" 3)
    faults=$(median "$scratch/$config.runs" 4)
    printf '%-10s %-13s %15s %7.4f %11.1f %7.3f %9.1f %7.2f %9.0f\n' "$allocator" "$container" \
      "$ir" "$(awk -v a="$ir" -v b="$base_ir" 'BEGIN { print a / b }')" \
      "$ms" "$(awk -v a="$ms" -v b="$base_ms" 'BEGIN { print a / b }')" \
      "$(awk -v k="$rss" 'BEGIN { print k / 1024 }')" "$sys" "$faults"
  done
done

echo
echo "Median milliseconds per step:"
printf '  %-24s %8s %8s %8s %8s %8s\n' "" append assign "del src" "del copy" release
for config in "${configs[@]}"; do
  printf '  %-24s %8.1f %8.1f %8.1f %8.1f %8.1f\n' "$config" \
    "$(median "$scratch/$config.runs" 5)" "$(median "$scratch/$config.runs" 6)" \
    "$(median "$scratch/$config.runs" 7)" "$(median "$scratch/$config.runs" 8)" \
    "$(median "$scratch/$config.runs" 9)"
done

echo
echo "Against std::forward_list with the default allocator:"
base_ir=$(instructions forward_list.default 2>/dev/null || true)
if [[ -n $base_ir ]]; then
  base_ms=$(median "$scratch/forward_list.default.runs" 1)
  for config in "${configs[@]}"; do
    ir=$(instructions "$config")
    ms=$(median "$scratch/$config.runs" 1)
    printf '  %-24s instructions %6.3f  time %6.3f\n' "$config" \
      "$(awk -v a="$ir" -v b="$base_ir" 'BEGIN { print a / b }')" \
      "$(awk -v a="$ms" -v b="$base_ms" 'BEGIN { print a / b }')"
  done
fi

echo
if grep -q -- '-flto' "$build/build.ninja" 2>/dev/null; then ipo=on; else ipo=off; fi
echo "Whole program (interprocedural optimization $ipo):"
driver_ir=$(instructions list_driver)
peer_ir=$(instructions "$peer")
printf '  %-58s %15s\n' "list_driver, all 22 tests (a million records in the stress test)" \
  "$driver_ir"
printf '  %-58s %15s\n' "the stress work alone on std::forward_list, a million records" "$peer_ir"
printf '  %-58s %15.4f\n' "ratio" "$(awk -v a="$driver_ir" -v b="$peer_ir" 'BEGIN { print a / b }')"
printf '  %-22s %s\n' "list_driver" "$(breakdown list_driver "$driver")"
printf '  %-22s %s\n' "$peer" "$(breakdown "$peer")"

echo
echo "Where the instructions go:"
for config in "${configs[@]}"; do
  printf '  %-24s %s\n' "$config" "$(breakdown "$config")"
done
echo
echo "Profiles: $profiles/<container>.<allocator>.out (callgrind_annotate FILE for per-function figures)"
