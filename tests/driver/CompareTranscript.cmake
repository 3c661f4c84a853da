# Runs the driver program and compares its whole standard output, byte for
# byte, with the expected transcript. The stress test's five timings depend
# on the machine, so each "Time: <digits> ms." after that test's banner is
# replaced by "Time: N ms." first, as in the expected file.
#
# Variables: PROGRAM (the executable), EXPECTED (the transcript file),
# ACTUAL (where the masked output is written for inspection).

foreach(var PROGRAM EXPECTED ACTUAL)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CompareTranscript.cmake needs -D${var}=...")
  endif()
endforeach()

execute_process(
  COMMAND ${PROGRAM}
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)

if(NOT status STREQUAL "0")
  message(FATAL_ERROR "list_driver exited with '${status}', not 0.\nStandard error:\n${errors}")
endif()

set(stress_banner "\n========== TestStress ==========\n")
string(FIND "${output}" "${stress_banner}" stress_at)
if(stress_at EQUAL -1)
  set(masked "${output}")
else()
  string(SUBSTRING "${output}" 0 ${stress_at} before_stress)
  string(SUBSTRING "${output}" ${stress_at} -1 stress)
  string(REGEX REPLACE "Time: [0-9]+ ms\\.\n" "Time: N ms.\n" stress "${stress}")
  set(masked "${before_stress}${stress}")
endif()

file(WRITE "${ACTUAL}" "${masked}")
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
