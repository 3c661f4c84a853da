#!/usr/bin/env bash
# SPDX-License-Identifier: BSL-1.0

# Regenerates the plots and the table in docs/performance/ from a fresh, full
# run of list_bench: one SVG per operation (nanoseconds per item against
# items, log scales, one line per container) and list_bench.md with every
# figure. A run takes a few minutes; the machine should be otherwise idle.
# The run's JSON stays in BUILD_DIR/list_bench.json, so that
#   bench/plot_bench.py BUILD_DIR/list_bench.json docs/performance
# draws the same figures again.
#
#   bench/plots.sh [BUILD_DIR] [list_bench arguments]     (default: build/release)
#
# For example `bench/plots.sh build/release sort merge` redraws only the
# plots of sort and merge (and writes a table of those alone). Installs
# what it needs (python3-matplotlib among it) through scripts/install-deps.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
shift || true
out=docs/performance

# shellcheck source=bench/workload_build.sh
source bench/workload_build.sh
scripts/install-deps bench
build_release_target plots "$build" list_bench

results=$build/list_bench.json
"$build/bench/list_bench" "$@" --benchmark_out="$results" --benchmark_out_format=json
bench/plot_bench.py "$results" "$out"
