# SPDX-License-Identifier: BSL-1.0

# Run by ctest: cmake -DTOOLCHAINS=... -DSTANDARDS=... -DSOURCE=... -DINCLUDE_DIR=...
#   -DWARNINGS=... -DWORK_DIR=... -P BuildEverywhere.cmake
#
# TOOLCHAINS is a list of "name|compiler|flags"; for each of them and each
# of STANDARDS (-std= values), compiles SOURCE with INCLUDE_DIR, WARNINGS,
# -O2 and the flags, runs the program and checks that it says all is good.
# Every combination is tried; the failures are listed together at the end.
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/ScriptSteps.cmake)
require_variables(BuildEverywhere.cmake TOOLCHAINS STANDARDS SOURCE INCLUDE_DIR WARNINGS WORK_DIR)

set(ENV{CXXFLAGS} "")
set(ENV{LDFLAGS} "")
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
separate_arguments(warnings UNIX_COMMAND "${WARNINGS}")

set(failed "")
set(index 0)
foreach(toolchain IN LISTS TOOLCHAINS)
  string(REPLACE "|" ";" fields "${toolchain}")
  list(GET fields 0 name)
  list(GET fields 1 compiler)
  list(GET fields 2 flags)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  if(NOT EXISTS "${compiler}")
    message(FATAL_ERROR "${name}: no compiler ('${compiler}'): scripts/install-deps test installs it")
  endif()
  foreach(standard IN LISTS STANDARDS)
    math(EXPR index "${index} + 1")
    set(program ${WORK_DIR}/program${index})
    set(what "${name}, -std=${standard}")
    execute_process(COMMAND ${compiler} -std=${standard} -O2 ${warnings} ${flags} -I${INCLUDE_DIR}
        ${SOURCE} -o ${program}
      RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(result EQUAL 0)
      execute_process(COMMAND ${program} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
      if(result EQUAL 0 AND NOT out MATCHES "consumer: all good")
        set(result "no verdict")
      endif()
      set(step running)
    else()
      set(step compiling)
    endif()
    if(result EQUAL 0)
      message(STATUS "${what}: ${out}")
    else()
      list(APPEND failed "${what}")
      message(STATUS "${what}: ${step} failed (${result}):\n${out}")
    endif()
  endforeach()
endforeach()
if(failed)
  list(JOIN failed "\n  " failed)
  message(FATAL_ERROR "the user's program failed with:\n  ${failed}")
endif()
