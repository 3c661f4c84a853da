#!/usr/bin/env bash
# SPDX-License-Identifier: BSL-1.0

# Which misuses of std::forward_list the standard libraries' checking modes
# catch: libstdc++ with _GLIBCXX_ASSERTIONS and with its debug mode
# (_GLIBCXX_DEBUG), built with g++, and libc++ in its hardening modes
# (_LIBCPP_HARDENING_MODE_FAST, _EXTENSIVE and _DEBUG), built with
# clang++-19 -stdlib=libc++. Builds forward_list_misuse.cpp each way, runs
# each misuse in a process of its own and prints what became of it. For the
# README's comparison with the lists' checked preconditions. The columns of
# a toolchain that is missing say so.
#
#   tests/hardened/forward_list_checks.sh
#
# GXX and CLANG name the two compilers (g++ and clang++-19 by default).
set -euo pipefail
cd "$(dirname "$0")"
gxx=${GXX:-g++}
clang=${CLANG:-clang++-19}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Each column's program is $scratch/BUILD; a build that cannot be made has
# the reason in absent[BUILD] instead.
builds=(_GLIBCXX_ASSERTIONS _GLIBCXX_DEBUG libcxx_FAST libcxx_EXTENSIVE libcxx_DEBUG)
headings=(_GLIBCXX_ASSERTIONS _GLIBCXX_DEBUG "libc++ fast" "libc++ extensive" "libc++ debug")
declare -A absent=()

if command -v "$gxx" >/dev/null; then
  for mode in ASSERTIONS DEBUG; do
    "$gxx" -std=c++20 -O1 "-D_GLIBCXX_$mode" forward_list_misuse.cpp -o "$scratch/_GLIBCXX_$mode"
  done
else
  absent[_GLIBCXX_ASSERTIONS]="no $gxx"
  absent[_GLIBCXX_DEBUG]="no $gxx"
fi

# libc++ without hardening (libcxx_NONE) is built too, as the measure of
# what a trap means (see outcome).
if ! command -v "$clang" >/dev/null; then
  libcxx_absent="no $clang"
elif ! printf '#include <forward_list>\nint main() {}\n' |
  "$clang" -stdlib=libc++ -x c++ - -o "$scratch/probe" 2>/dev/null; then
  libcxx_absent="no libc++ for $clang"
else
  libcxx_absent=
  for mode in NONE FAST EXTENSIVE DEBUG; do
    "$clang" -stdlib=libc++ -std=c++20 -O1 "-D_LIBCPP_HARDENING_MODE=_LIBCPP_HARDENING_MODE_$mode" \
      forward_list_misuse.cpp -o "$scratch/libcxx_$mode"
  done
fi
if [[ -n $libcxx_absent ]]; then
  for mode in FAST EXTENSIVE DEBUG; do
    absent[libcxx_$mode]=$libcxx_absent
  done
fi

# Whether an exit status is death by SIGILL or SIGTRAP.
trapped() {
  (($1 == 128 + 4 || $1 == 128 + 5))
}

# Whether the misuse, built against libc++ without hardening, dies of a trap
# too.
traps_unhardened() {
  local status=0
  "$scratch/libcxx_NONE" "$1" >/dev/null 2>&1 || status=$?
  trapped "$status"
}

# What one run of a misuse in one build did. A check of libstdc++'s debug
# mode prints "Error: ...", one of _GLIBCXX_ASSERTIONS "Assertion '...'
# failed.", one of libc++'s debug mode "assertion ... failed: ...", and each
# aborts. The fast and extensive modes of libc++ stop the program with a
# trap instruction and print nothing, so a trap there counts as a check only
# when the same misuse built without hardening does not trap.
outcome() {
  local build=$1 misuse=$2 status=0 output
  output=$("$scratch/$build" "$misuse" 2>&1) || status=$?
  if ((status == 0)); then
    echo "not checked"
  elif grep -q 'Error:' <<<"$output"; then
    echo "checked: $(grep -m1 -o 'Error: .*' <<<"$output" | cut -c1-60)"
  elif grep -q "Assertion '.*' failed" <<<"$output"; then
    echo "checked: $(grep -m1 -o "Assertion '.*' failed" <<<"$output" | cut -c1-60)"
  elif grep -q 'assertion .* failed: ' <<<"$output"; then
    echo "checked: $(grep -m1 -o 'failed: .*' <<<"$output" | cut -c9-68)"
  elif trapped "$status" && [[ $build == libcxx_* ]] && ! traps_unhardened "$misuse"; then
    echo "checked (trap, no message)"
  elif ((status > 128)); then
    echo "not checked (SIG$(kill -l $((status - 128))))"
  else
    echo "not checked (exit status $status)"
  fi
}

# The table, a row per misuse, each column as wide as its widest cell.
cells=(misuse "${headings[@]}")
for misuse in front deref_end inc_end insert_after_end emplace_after_end erase_after_end \
  erase_after_last splice_after_end splice_it_last merge_unequal splice_unequal swap_unequal; do
  cells+=("$misuse")
  for build in "${builds[@]}"; do
    if [[ -n ${absent[$build]:-} ]]; then
      cells+=("${absent[$build]}")
    else
      cells+=("$(outcome "$build" "$misuse")")
    fi
  done
done
count=$((${#builds[@]} + 1))
widths=()
for ((i = 0; i < ${#cells[@]}; i++)); do
  column=$((i % count))
  if ((${#cells[i]} > ${widths[column]:-0})); then
    widths[column]=${#cells[i]}
  fi
done
for ((i = 0; i < ${#cells[@]}; i++)); do
  column=$((i % count))
  if ((column == count - 1)); then
    printf '%s\n' "${cells[i]}"
  else
    printf '%-*s | ' "${widths[column]}" "${cells[i]}"
  fi
done
