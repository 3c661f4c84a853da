# SPDX-License-Identifier: BSL-1.0

# Run by ctest: cmake -DHOW=add_subdirectory|FetchContent ... -P ConsumeAsSubproject.cmake
#
# Configures the parent project, which takes the library from SOURCE_DIR by
# HOW and checks that its build type stays its own and that the library adds
# nothing to build or test. The parent sets no build type. Then builds and
# runs the parent's consumer program, checks that its cache still has an
# empty build type, and that installing the parent installs nothing.

cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/ScriptSteps.cmake)
require_variables(ConsumeAsSubproject.cmake HOW SOURCE_DIR WORK_DIR PARENT_SOURCE_DIR
  CONSUMER_SOURCE_DIR CONSUMER_WARNINGS GENERATOR CXX_COMPILER)

file(REMOVE_RECURSE ${WORK_DIR})
set(build ${WORK_DIR}/build)
set(configure_args -S ${PARENT_SOURCE_DIR} -B ${build} -G ${GENERATOR}
  -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
  -DHOW=${HOW}
  -DTALLOX_SOURCE_DIR=${SOURCE_DIR}
  -DCONSUMER_SOURCE_DIR=${CONSUMER_SOURCE_DIR}
  -DCONSUMER_WARNINGS=${CONSUMER_WARNINGS}
  # Nothing may come from the network.
  -DFETCHCONTENT_FULLY_DISCONNECTED=ON)
if(MAKE_PROGRAM)
  list(APPEND configure_args -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM})
endif()
# A plain build: the enclosing build's flags do not come along.
set(ENV{CXXFLAGS} "")
set(ENV{LDFLAGS} "")
run("${HOW}: configuring the parent" ${CMAKE_COMMAND} ${configure_args})

file(STRINGS ${build}/CMakeCache.txt build_type REGEX "^CMAKE_BUILD_TYPE:")
if(NOT build_type MATCHES "^CMAKE_BUILD_TYPE:[A-Z]+=$")
  message(FATAL_ERROR "${HOW}: the parent's cache has '${build_type}', not an empty build type")
endif()

run("${HOW}: building the parent" ${CMAKE_COMMAND} --build ${build})
run("${HOW}: running the parent's program" ${build}/consumer)
if(NOT step_output MATCHES "consumer: all good")
  message(FATAL_ERROR "${HOW}: unexpected output:\n${step_output}")
endif()
message(STATUS "${HOW}: ${step_output}")

run("${HOW}: installing the parent" ${CMAKE_COMMAND} --install ${build} --prefix ${WORK_DIR}/prefix)
file(GLOB_RECURSE installed ${WORK_DIR}/prefix/*)
if(installed)
  message(FATAL_ERROR "${HOW}: installing the parent installed the library's files: ${installed}")
endif()
