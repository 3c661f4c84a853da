#!/usr/bin/env bash
# SPDX-License-Identifier: BSL-1.0

# Runs the whole list driver built with AddressSanitizer (leak detection on)
# and UndefinedBehaviorSanitizer. Passes when it exits with status 0 after
# its last test and the sanitizers have written nothing to standard error.
#
#   sanitized_run.sh PROGRAM
set -uo pipefail

program=${1:?usage: sanitized_run.sh PROGRAM}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$program" >"$scratch/out" 2>"$scratch/err"
status=$?

result=0
((status == 0)) || { echo "FAIL: exit status $status" >&2; result=1; }
if [[ -s $scratch/err ]]; then
  echo "FAIL: the run wrote to standard error:" >&2
  cat "$scratch/err" >&2
  result=1
fi
[[ $(tail -n 1 "$scratch/out") == "Release mode Time: "*" ms." ]] ||
  { echo "FAIL: the run did not get to the end of the stress test" >&2; result=1; }
((result == 0)) && echo "PASS: exit status 0, no sanitizer report"
exit $result
