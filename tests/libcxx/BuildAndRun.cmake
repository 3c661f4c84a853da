# Run by ctest: cmake -DSOURCE_DIR=... -DWORK_DIR=... -DCOMPILER=... -DGTEST_SOURCE_DIR=...
#   -DGENERATOR=... -P BuildAndRun.cmake
#
# Configures, builds and runs tests/libcxx/project with COMPILER against
# libc++, in WORK_DIR, with nothing from the enclosing build.
cmake_minimum_required(VERSION 3.25)

foreach(var SOURCE_DIR WORK_DIR COMPILER GTEST_SOURCE_DIR GENERATOR)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "BuildAndRun.cmake needs -D${var}=...")
  endif()
endforeach()
if(NOT EXISTS ${GTEST_SOURCE_DIR}/CMakeLists.txt)
  message(FATAL_ERROR "no GoogleTest sources in ${GTEST_SOURCE_DIR}: scripts/install-deps test installs them")
endif()

function(run step)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${step} failed (${result}):\n${out}")
  endif()
  set(step_output "${out}" PARENT_SCOPE)
endfunction()

set(ENV{CXXFLAGS} "")
set(ENV{LDFLAGS} "")
set(build ${WORK_DIR}/build)
set(configure_args -S ${SOURCE_DIR}/tests/libcxx/project -B ${build} -G ${GENERATOR}
  -DCMAKE_CXX_COMPILER=${COMPILER} -DCMAKE_BUILD_TYPE=Debug
  -DTALLOX_SOURCE_DIR=${SOURCE_DIR} -DGTEST_SOURCE_DIR=${GTEST_SOURCE_DIR})
if(MAKE_PROGRAM)
  list(APPEND configure_args -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM})
endif()
run("configuring the libc++ tests" ${CMAKE_COMMAND} ${configure_args})
run("building the libc++ tests" ${CMAKE_COMMAND} --build ${build})
run("running the libc++ tests" ${build}/libcxx_test --gtest_brief=1)
message(STATUS "${step_output}")
