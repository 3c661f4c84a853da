# SPDX-License-Identifier: BSL-1.0

# Runs the driver program and compares its whole standard output, byte for
# byte, with the expected transcript, after the timing mask (MASK, a sed
# script) has replaced the stress test's figures as in the expected file.
#
# Variables: PROGRAM (the executable), MASK (the timing mask), EXPECTED (the
# transcript file), ACTUAL (where the masked output is written for
# inspection).

foreach(var PROGRAM MASK EXPECTED ACTUAL)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CompareTranscript.cmake needs -D${var}=...")
  endif()
endforeach()

execute_process(
  COMMAND ${PROGRAM}
  COMMAND sed -E -f ${MASK}
  OUTPUT_FILE ${ACTUAL}
  ERROR_VARIABLE errors
  RESULTS_VARIABLE statuses)

list(GET statuses 0 status)
list(GET statuses 1 mask_status)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "list_driver exited with '${status}', not 0.\nStandard error:\n${errors}")
endif()
if(NOT mask_status STREQUAL "0")
  message(FATAL_ERROR "The timing mask failed with '${mask_status}'.\nStandard error:\n${errors}")
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E compare_files "${EXPECTED}" "${ACTUAL}"
  RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  # Trailing blanks matter, so every line of the diff ends with a visible |.
  # The diff goes straight to the test's output, unformatted.
  execute_process(
    COMMAND diff -u --label expected --label actual "${EXPECTED}" "${ACTUAL}"
    COMMAND sed -e "s/$/|/")
  message(FATAL_ERROR
    "The transcript differs from ${EXPECTED} (diff above, each line ending with |; "
    "the masked output is kept in ${ACTUAL}).")
endif()
message(STATUS "Transcript matches ${EXPECTED}")
