#!/usr/bin/env bash
# SPDX-License-Identifier: BSL-1.0

# The node pool's goals: `list_bench --pool_goals`, each workload on each of
# its containers in a fresh process, cold and steady (see bench/list_bench.cpp
# and bench/PoolGoals.h), with mimalloc preloaded into the processes of its
# std::forward_list peer. Prints the table of nanoseconds per item and every
# goal, met or missed, keeps it in BUILD_DIR/pool_goals.txt and draws
# docs/performance/pool_goals.svg from it (bench/plot_pool_goals.py). About
# five minutes with the default three runs; the machine should be otherwise
# idle.
#
#   bench/pool_goals.sh [BUILD_DIR] [list_bench arguments]     (default: build/release)
#
# For example `bench/pool_goals.sh build/release --goal_repetitions=5`.
# Installs what it needs (Boost.Container and mimalloc among it) through
# scripts/install-deps.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
shift || true

# shellcheck source=bench/workload_build.sh
source bench/workload_build.sh
scripts/install-deps bench
build_release_target pool_goals "$build" list_bench

mimalloc=$(dpkg-query -L libmimalloc2.0 2>/dev/null | grep -m1 '/libmimalloc\.so\.2$' || true)
args=(--pool_goals)
if [[ -n $mimalloc ]]; then
  args+=(--mimalloc="$mimalloc")
else
  echo "pool_goals: mimalloc's library is missing; its peer is left out" >&2
fi
results=$build/pool_goals.txt
"$build/bench/list_bench" "${args[@]}" "$@" | tee "$results"
bench/plot_pool_goals.py "$results" docs/performance/pool_goals.svg
