# SPDX-License-Identifier: BSL-1.0

# Runs a debugger on the program with a command file and compares what it
# prints from the marker line "=== views ===" on with the expected text.
# Addresses and process ids are masked, and trailing blanks dropped.
#
# Variables: DEBUGGER (gdb or lldb), DEBUGGER_PROGRAM (its executable),
# PROGRAM (the program to debug), COMMANDS (the command file), FORMATTERS
# (for lldb: the formatters to import), EXPECTED (the expected text), ACTUAL
# (where the masked output is written for inspection).
#
# GDB gets no init file and loads the printers through the program's own
# .debug_gdb_scripts entry, allowed by its auto-load safe-path. LLDB gets no
# init file and imports FORMATTERS.

foreach(var DEBUGGER DEBUGGER_PROGRAM PROGRAM COMMANDS EXPECTED ACTUAL)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CompareDebuggerViews.cmake needs -D${var}=...")
  endif()
endforeach()
if(NOT EXISTS "${DEBUGGER_PROGRAM}")
  message(FATAL_ERROR "${DEBUGGER} was not found ('${DEBUGGER_PROGRAM}'): "
                      "scripts/install-deps test installs it")
endif()

if(DEBUGGER STREQUAL "gdb")
  set(command ${DEBUGGER_PROGRAM} -batch -nx -iex "add-auto-load-safe-path ${PROGRAM}"
    -x ${COMMANDS} ${PROGRAM})
elseif(DEBUGGER STREQUAL "lldb")
  if(NOT DEFINED FORMATTERS)
    message(FATAL_ERROR "CompareDebuggerViews.cmake needs -DFORMATTERS=... for lldb")
  endif()
  # Debian 12's lldb-14 names a Python directory that does not hold its
  # module (lldb -P); the module is in the LLVM tree beside the program.
  execute_process(COMMAND ${DEBUGGER_PROGRAM} -P OUTPUT_VARIABLE python_dir ERROR_QUIET
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT EXISTS "${python_dir}/lldb/embedded_interpreter.py")
    get_filename_component(real_program "${DEBUGGER_PROGRAM}" REALPATH)
    get_filename_component(llvm_dir "${real_program}" DIRECTORY)
    file(GLOB found "${llvm_dir}/../lib/python3*/dist-packages/lldb/embedded_interpreter.py")
    if(found)
      list(GET found 0 found)
      get_filename_component(found "${found}/../.." ABSOLUTE)
      set(ENV{PYTHONPATH} "${found}")
    endif()
  endif()
  set(command ${DEBUGGER_PROGRAM} -b -x -o "command script import ${FORMATTERS}"
    -s ${COMMANDS} ${PROGRAM})
else()
  message(FATAL_ERROR "DEBUGGER must be gdb or lldb, not '${DEBUGGER}'")
endif()

execute_process(COMMAND ${command} OUTPUT_VARIABLE output ERROR_VARIABLE output
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${DEBUGGER} exited with '${status}', not 0:\n${output}")
endif()

string(FIND "${output}" "=== views ===\n" at)
if(at LESS 0)
  message(FATAL_ERROR "${DEBUGGER} never reached the marker line:\n${output}")
endif()
string(SUBSTRING "${output}" ${at} -1 output)
string(REGEX REPLACE "0x[0-9a-fA-F]+" "0xADDRESS" output "${output}")
string(REGEX REPLACE "([Pp]rocess) [0-9]+" "\\1 PID" output "${output}")
string(REGEX REPLACE "[ \t]+\n" "\n" output "${output}")
file(WRITE "${ACTUAL}" "${output}")

execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${EXPECTED}" "${ACTUAL}"
  RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  execute_process(COMMAND diff -u --label expected --label actual "${EXPECTED}" "${ACTUAL}")
  message(FATAL_ERROR "${DEBUGGER}'s views differ from ${EXPECTED} (diff above; the masked "
                      "output is kept in ${ACTUAL}).")
endif()
message(STATUS "${DEBUGGER}'s views match ${EXPECTED}")
