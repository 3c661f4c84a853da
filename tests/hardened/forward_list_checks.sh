#!/usr/bin/env bash
# SPDX-License-Identifier: BSL-1.0

# Which misuses of std::forward_list libstdc++ catches with
# _GLIBCXX_ASSERTIONS and with its debug mode (_GLIBCXX_DEBUG): builds
# forward_list_misuse.cpp both ways with g++, runs each misuse in a process
# of its own and prints what became of it. For the README's comparison with
# the lists' checked preconditions.
#
#   tests/hardened/forward_list_checks.sh
set -euo pipefail
cd "$(dirname "$0")"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for mode in ASSERTIONS DEBUG; do
  g++ -std=c++20 -O1 "-D_GLIBCXX_$mode" forward_list_misuse.cpp -o "$scratch/$mode"
done

# What one run of a misuse did.
outcome() {
  local status=0 output
  output=$("$@" 2>&1) || status=$?
  if ((status == 0)); then
    echo "not checked"
  elif grep -q 'Error:' <<<"$output"; then
    echo "checked: $(grep -m1 -o 'Error: .*' <<<"$output" | cut -c1-60)"
  else
    echo "not checked (exit status $status)"
  fi
}

printf '%-18s | %-30s | %s\n' misuse _GLIBCXX_ASSERTIONS _GLIBCXX_DEBUG
for misuse in front deref_end inc_end insert_after_end emplace_after_end erase_after_end \
  erase_after_last splice_after_end splice_it_last merge_unequal splice_unequal swap_unequal; do
  printf '%-18s | %-30s | %s\n' "$misuse" "$(outcome "$scratch/ASSERTIONS" "$misuse")" \
    "$(outcome "$scratch/DEBUG" "$misuse")"
done
