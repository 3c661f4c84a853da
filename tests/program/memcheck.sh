#!/usr/bin/env bash
# SPDX-License-Identifier: BSL-1.0

# Runs the whole list driver under valgrind's memcheck. Passes when the
# program exits with status 0 after its last test, memcheck reports no error
# and nothing is left allocated at exit. Exits 77 (skipped) without valgrind.
#
#   memcheck.sh VALGRIND PROGRAM
set -uo pipefail

valgrind=${1:?usage: memcheck.sh VALGRIND PROGRAM}
program=${2:?usage: memcheck.sh VALGRIND PROGRAM}
if [[ ! -x $valgrind ]]; then
  echo "SKIP: valgrind is not installed" >&2
  exit 77
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
log="$scratch/memcheck.log"

"$valgrind" --tool=memcheck --error-exitcode=99 --leak-check=full --show-leak-kinds=all \
  --errors-for-leak-kinds=all --log-file="$log" "$program" >"$scratch/out"
status=$?

grep -E 'in use at exit|total heap usage|ERROR SUMMARY' "$log" | sed 's/^==[0-9]*== *//'
result=0
if ((status != 0)); then
  echo "FAIL: exit status $status (99: memcheck found errors)" >&2
  result=1
fi
grep -q 'ERROR SUMMARY: 0 errors from 0 contexts' "$log" || { echo "FAIL: memcheck errors" >&2; result=1; }
grep -q 'in use at exit: 0 bytes in 0 blocks' "$log" || { echo "FAIL: blocks left at exit" >&2; result=1; }
[[ $(tail -n 1 "$scratch/out") == "Release mode Time: "*" ms." ]] ||
  { echo "FAIL: the run did not get to the end of the stress test" >&2; result=1; }
((result == 0)) || cat "$log" >&2
exit $result
