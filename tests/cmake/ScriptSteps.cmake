# SPDX-License-Identifier: BSL-1.0

# Shared by the test scripts that ctest runs with cmake -P: the check of
# their -D arguments, and one step of a build run as a process.

# require_variables(SCRIPT VAR...): stops unless every VAR is set and not
# empty, naming SCRIPT and the first that is missing.
function(require_variables script)
  foreach(var IN LISTS ARGN)
    if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
      message(FATAL_ERROR "${script} needs -D${var}=...")
    endif()
  endforeach()
endfunction()

# run(STEP COMMAND...): runs COMMAND and stops, naming STEP and showing its
# output, unless it succeeds; its output is then in step_output.
function(run step)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${step} failed (${result}):\n${out}")
  endif()
  set(step_output "${out}" PARENT_SCOPE)
endfunction()
