# SPDX-License-Identifier: BSL-1.0

# Run by ctest: cmake -DSOURCE_DIR=... -DWORK_DIR=... -DCOMPILER=... -DGTEST_SOURCE_DIR=...
#   -DGENERATOR=... -P BuildAndRun.cmake
#
# Configures, builds and runs tests/libcxx/project with COMPILER against
# libc++, in WORK_DIR, with nothing from the enclosing build.
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/ScriptSteps.cmake)
require_variables(BuildAndRun.cmake SOURCE_DIR WORK_DIR COMPILER GTEST_SOURCE_DIR GENERATOR)
if(NOT EXISTS ${GTEST_SOURCE_DIR}/CMakeLists.txt)
  message(FATAL_ERROR "no GoogleTest sources in ${GTEST_SOURCE_DIR}: scripts/install-deps test installs them")
endif()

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
