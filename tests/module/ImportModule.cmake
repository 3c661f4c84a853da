# SPDX-License-Identifier: BSL-1.0

# Run by ctest: cmake -DSOURCE_DIR=... -DWORK_DIR=... -DCOMPILER=... -P ImportModule.cmake
#
# With COMPILER (clang++-19), for libstdc++ and libc++ and for C++20 and
# C++23, each in WORK_DIR/<library>-<standard>:
# 1. precompiles containers/tallox.cppm to tallox.pcm, hardened
#    (TALLOX_HARDENED=1, with NDEBUG), and compiles tallox.pcm to tallox.o;
# 2. compiles tests/module/Consumer.cxx, which takes the library by
#    `import tallox;` alone, with -fmodule-file=tallox=tallox.pcm and
#    NDEBUG, links it with tallox.o and runs it;
# 3. compares what it prints with expected_output.txt.
# Every compilation uses a strict user's warnings, -Werror among them, so a
# warning inside the library's headers fails the test.
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/ScriptSteps.cmake)
require_variables(ImportModule.cmake SOURCE_DIR WORK_DIR COMPILER)
if(NOT EXISTS "${COMPILER}")
  message("clang++-19 is not installed (scripts/install-deps test installs it): "
          "the module is not tested")
  return()
endif()

set(warnings -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow -Werror)
file(READ ${CMAKE_CURRENT_LIST_DIR}/expected_output.txt expected)
file(REMOVE_RECURSE ${WORK_DIR})
foreach(library libstdc++ libc++)
  if(library STREQUAL "libc++")
    set(stdlib -stdlib=libc++)
  else()
    set(stdlib "")
  endif()
  foreach(standard c++20 c++23)
    set(name ${library}-${standard})
    set(dir ${WORK_DIR}/${name})
    file(MAKE_DIRECTORY ${dir})
    run("${name}: precompiling the module" ${COMPILER} -std=${standard} ${stdlib} ${warnings}
      -DNDEBUG -DTALLOX_HARDENED=1 --precompile ${SOURCE_DIR}/containers/tallox.cppm
      -o ${dir}/tallox.pcm)
    run("${name}: compiling the module" ${COMPILER} -std=${standard} -c ${dir}/tallox.pcm
      -o ${dir}/tallox.o)
    run("${name}: compiling the consumer" ${COMPILER} -std=${standard} ${stdlib} ${warnings}
      -DNDEBUG -fmodule-file=tallox=${dir}/tallox.pcm -c ${CMAKE_CURRENT_LIST_DIR}/Consumer.cxx
      -o ${dir}/consumer.o)
    run("${name}: linking the consumer" ${COMPILER} ${stdlib} ${dir}/consumer.o ${dir}/tallox.o
      -o ${dir}/consumer)
    run("${name}: running the consumer" ${dir}/consumer)
    if(NOT step_output STREQUAL expected)
      message(FATAL_ERROR "${name}: the consumer printed\n${step_output}\nnot\n${expected}")
    endif()
  endforeach()
endforeach()
message(STATUS "the module builds and its consumer runs with libstdc++ and libc++, "
               "as C++20 and C++23")
