# Run by ctest: cmake -DBUILD_DIR=... -DWORK_DIR=... -P InstallAndConsume.cmake
#
# 1. Installs BUILD_DIR into WORK_DIR/prefix and checks that only the headers
#    and the package files were installed.
# 2. Checks the version file: same major version and not newer is compatible.
# 3. Configures, builds and runs the consumer project against the prefix, with
#    the same generator and compiler and nothing from the build tree.

cmake_minimum_required(VERSION 3.25)

foreach(var SOURCE_DIR BUILD_DIR WORK_DIR CONSUMER_SOURCE_DIR GENERATOR CXX_COMPILER PACKAGE_VERSION)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "InstallAndConsume.cmake needs -D${var}=...")
  endif()
endforeach()

set(prefix ${WORK_DIR}/prefix)
set(consumer_build ${WORK_DIR}/consumer-build)
# Start from nothing, so that a stale prefix or consumer cache never hides a
# missing file or a changed compiler.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

function(run step)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${step} failed (${result}):\n${out}")
  endif()
  set(step_output "${out}" PARENT_SCOPE)
endfunction()

# 1. Install.
if(CONFIG)
  set(config_args --config ${CONFIG})
endif()
run("cmake --install" ${CMAKE_COMMAND} --install ${BUILD_DIR} ${config_args} --prefix ${prefix})

file(GLOB_RECURSE installed RELATIVE ${prefix} LIST_DIRECTORIES false ${prefix}/*)
list(SORT installed)
file(GLOB headers RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/containers/*.h)
list(TRANSFORM headers PREPEND include/ OUTPUT_VARIABLE missing)
set(unexpected ${installed})
foreach(file IN LISTS installed)
  if(file MATCHES "^include/containers/[^/]+\\.h$")
    list(REMOVE_ITEM missing ${file})
    list(REMOVE_ITEM unexpected ${file})
  elseif(file MATCHES "^share/cmake/Tallox/Tallox(Config|ConfigVersion|Config-[a-z]+)\\.cmake$")
    list(REMOVE_ITEM unexpected ${file})
  endif()
endforeach()
if(missing OR unexpected)
  message(FATAL_ERROR "wrong installed files\n  missing: ${missing}\n  unexpected: ${unexpected}\n"
                      "  installed: ${installed}")
endif()
foreach(file TalloxConfig.cmake TalloxConfigVersion.cmake)
  if(NOT EXISTS ${prefix}/share/cmake/Tallox/${file})
    message(FATAL_ERROR "${file} was not installed; installed: ${installed}")
  endif()
endforeach()

# 2. The version file, as find_package would consult it.
string(REGEX MATCH "^[0-9]+" major "${PACKAGE_VERSION}")
math(EXPR next_major "${major} + 1")
foreach(case IN ITEMS "${major}.0:TRUE" "${PACKAGE_VERSION}:TRUE" "${major}.99:FALSE" "${next_major}.0:FALSE")
  string(REPLACE ":" ";" case "${case}")
  list(GET case 0 PACKAGE_FIND_VERSION)
  list(GET case 1 want)
  string(REPLACE "." ";" parts "${PACKAGE_FIND_VERSION}")
  list(GET parts 0 PACKAGE_FIND_VERSION_MAJOR)
  unset(PACKAGE_VERSION_COMPATIBLE)
  include(${prefix}/share/cmake/Tallox/TalloxConfigVersion.cmake)
  if(NOT PACKAGE_VERSION_COMPATIBLE STREQUAL want)
    message(FATAL_ERROR "asking for ${PACKAGE_FIND_VERSION} of ${PACKAGE_VERSION}: "
                        "compatible is '${PACKAGE_VERSION_COMPATIBLE}', want ${want}")
  endif()
endforeach()

# 3. Configure, build and run the consumer.
set(configure_args -S ${CONSUMER_SOURCE_DIR} -B ${consumer_build} -G ${GENERATOR}
  -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
  -DCMAKE_BUILD_TYPE=${CONFIG}
  -DCMAKE_PREFIX_PATH=${prefix}
  # Find the package in the prefix only, never through a registry.
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
  -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF)
if(GENERATOR_PLATFORM)
  list(APPEND configure_args -A ${GENERATOR_PLATFORM})
endif()
if(GENERATOR_TOOLSET)
  list(APPEND configure_args -T ${GENERATOR_TOOLSET})
endif()
if(MAKE_PROGRAM)
  list(APPEND configure_args -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM})
endif()
# The consumer is a plain build: the enclosing build's flags (sanitizers
# included) come neither from the cache nor from the environment.
set(ENV{CXXFLAGS} "")
set(ENV{LDFLAGS} "")
run("configuring the consumer" ${CMAKE_COMMAND} ${configure_args})

file(STRINGS ${consumer_build}/CMakeCache.txt tallox_dir REGEX "^Tallox_DIR:")
string(REGEX REPLACE "^[^=]*=" "" tallox_dir "${tallox_dir}")
get_filename_component(tallox_dir "${tallox_dir}" REALPATH)
get_filename_component(real_prefix "${prefix}" REALPATH)
string(FIND "${tallox_dir}/" "${real_prefix}/" at)
if(NOT at EQUAL 0)
  message(FATAL_ERROR "the consumer found Tallox in '${tallox_dir}', not in ${prefix}")
endif()

run("building the consumer" ${CMAKE_COMMAND} --build ${consumer_build} ${config_args})

find_program(consumer_exe consumer PATHS ${consumer_build} ${consumer_build}/${CONFIG} NO_DEFAULT_PATH)
if(NOT consumer_exe)
  message(FATAL_ERROR "the consumer was built but its program is not in ${consumer_build}")
endif()
run("running the consumer" ${consumer_exe})
message(STATUS "${step_output}")
