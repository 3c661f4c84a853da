#!/usr/bin/env bash
# SPDX-License-Identifier: BSL-1.0

# Runs the fuzz target for a bounded number of inputs, with a fixed seed,
# starting from the corpus kept in the repository. libFuzzer writes the new
# inputs it finds into its first corpus directory, and a failing input
# (crash-*, leak-*, timeout-*) where -artifact_prefix says: both go to
# SCRATCH, emptied first, so the source tree is never written.
#
#   run_fuzzer.sh FUZZER CORPUS SCRATCH RUNS
set -euo pipefail

fuzzer=${1:?usage: run_fuzzer.sh FUZZER CORPUS SCRATCH RUNS}
corpus=${2:?usage: run_fuzzer.sh FUZZER CORPUS SCRATCH RUNS}
scratch=${3:?usage: run_fuzzer.sh FUZZER CORPUS SCRATCH RUNS}
runs=${4:?usage: run_fuzzer.sh FUZZER CORPUS SCRATCH RUNS}

rm -rf "$scratch"
mkdir -p "$scratch"
exec "$fuzzer" -runs="$runs" -seed=1 -artifact_prefix="$scratch/" "$scratch" "$corpus"
