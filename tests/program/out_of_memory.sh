#!/usr/bin/env bash
# SPDX-License-Identifier: BSL-1.0

# Runs the list driver under real address-space limits (ulimit -v) chosen so
# that its stress test runs out of memory once while appending and once
# while assigning. Each such run must end with "***** No memory in
# TestStress", write every earlier test's output exactly as an unlimited run
# does, and exit with status 0.
#
# The limits are found by bisection between a limit too small to start the
# program and no limit at all: the phase the stress test reaches grows with
# the limit, so the search needs no knowledge of the machine's allocator.
#
#   out_of_memory.sh PROGRAM
set -uo pipefail

program=${1:?usage: out_of_memory.sh PROGRAM}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

banner=$'\n========== TestStress ==========\n'
# The transcript's timing mask (see tests/driver/mask_timings.sed).
timing_mask="$(dirname "${BASH_SOURCE[0]}")/../driver/mask_timings.sed"

# run LIMIT_KB OUT: runs the program with the limit ("unlimited" for none);
# stdout goes to OUT, stderr to OUT.err; returns its exit status.
run() {
  (ulimit -v "$1" && exec "$program") >"$2" 2>"$2.err"
}

# Splits a transcript into the part before the stress test's banner (.head)
# and the stress test's lines with the timings masked (.stress).
split() {
  local text
  text=$(cat "$1"; echo x)
  text=${text%x}
  if [[ $text == *"$banner"* ]]; then
    printf '%s' "${text%%"$banner"*}" >"$1.head"
    printf '%s' "${text#*"$banner"}" | sed -E -f "$timing_mask" >"$1.stress"
  else
    printf '%s' "$text" >"$1.head"
    : >"$1.stress"
    return 1
  fi
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

reference="$scratch/reference"
run unlimited "$reference" || fail "the unlimited run exited with status $?"
split "$reference" || fail "the unlimited run has no stress test"

# The three endings of the stress test, by the phase it reaches.
adding=$(head -n 1 "$reference.stress")
adding=${adding%Time: N ms.}
[[ $adding == "Adding "*" items to list... " ]] || fail "unexpected first stress line: $adding"
printf '%s***** No memory in TestStress\n' "$adding" >"$scratch/ends_appending"
{
  head -n 1 "$reference.stress"
  printf 'Making a copy of the list (assignment)... ***** No memory in TestStress\n'
} >"$scratch/ends_assigning"

# phase LIMIT_KB: prints 0 when the program does not get as far as the stress
# test unharmed, 1 when the stress test runs out of memory while appending,
# 2 while assigning, 3 when it completes. Any other outcome fails the test.
phase() {
  local out="$scratch/run_$1" status
  run "$1" "$out"
  status=$?
  echo "$status" >"$out.status"
  if ! split "$out" || ! cmp -s "$out.head" "$reference.head"; then
    echo 0
    return
  fi
  ((status == 0)) || fail "limit $1 KiB: the earlier tests ran as usual, then exit status $status"
  if cmp -s "$out.stress" "$scratch/ends_appending"; then
    echo 1
  elif cmp -s "$out.stress" "$scratch/ends_assigning"; then
    echo 2
  elif cmp -s "$out.stress" "$reference.stress"; then
    echo 3
  else
    echo "limit $1 KiB: unexpected stress test output:" >&2
    cat "$out.stress" >&2
    fail "limit $1 KiB"
  fi
}

# A limit at which the whole run completes: doubled from 256 MiB up.
ceiling=$((256 * 1024))
while true; do
  got=$(phase "$ceiling") || exit 1
  ((got == 3)) && break
  ((ceiling < 64 * 1024 * 1024)) || fail "the run does not complete even with a limit of $ceiling KiB"
  ceiling=$((ceiling * 2))
done

# find_limit TARGET: bisects for a limit whose phase is TARGET.
find_limit() {
  local target=$1 low=0 high=$ceiling middle got
  while ((high - low > 64)); do
    middle=$(((low + high) / 2))
    got=$(phase "$middle") || exit 1
    if ((got == target)); then
      echo "$middle"
      return
    elif ((got < target)); then
      low=$middle
    else
      high=$middle
    fi
  done
  fail "no address-space limit makes the stress test fail in phase $target"
}

for target in 1 2; do
  limit=$(find_limit "$target") || exit 1
  # The whole check, on the run that found the limit.
  out="$scratch/run_$limit"
  status=$(cat "$out.status")
  ((status == 0)) || fail "limit $limit KiB: exit status $status"
  split "$out" || fail "limit $limit KiB: no stress test"
  cmp -s "$out.head" "$reference.head" || fail "limit $limit KiB: earlier tests' output changed"
  [[ $(tail -n 1 "$out") == *"***** No memory in TestStress" ]] ||
    fail "limit $limit KiB: the output does not end with the out-of-memory line"
  [[ -s $out.err ]] && fail "limit $limit KiB: wrote to standard error: $(cat "$out.err")"
  case $target in
    1) echo "ulimit -v $limit: out of memory while appending" ;;
    2) echo "ulimit -v $limit: out of memory while assigning" ;;
  esac
  sed -n '/^========== TestStress/,$p' "$out"
done
echo PASS
