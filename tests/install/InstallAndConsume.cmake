# SPDX-License-Identifier: BSL-1.0

# Run by ctest: cmake -DBUILD_DIR=... -DWORK_DIR=... -P InstallAndConsume.cmake
#
# 1. Installs BUILD_DIR into WORK_DIR/prefix and checks that only the headers
#    (under include/tallox/containers/), the CMake package files, tallox.pc,
#    the debugger printers (under share/tallox/) and LICENSE (in
#    share/doc/Tallox/) were installed.
# 2. Checks the version file: same major version and not newer is compatible.
# 3. Configures, builds and runs the consumer project against the prefix, with
#    the same generator and compiler and nothing from the build tree.
# 4. The same with Clang against libc++ (LIBCXX_COMPILER).
# 5. Compiles the consumer's main.cpp by hand with the flags that
#    `pkg-config --cflags tallox` gives, and runs it.
# Every consumer build uses CONSUMER_WARNINGS, which include -Werror.

cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/ScriptSteps.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ConsumerSteps.cmake)
require_variables(InstallAndConsume.cmake SOURCE_DIR BUILD_DIR WORK_DIR CONSUMER_SOURCE_DIR
  CONSUMER_WARNINGS GENERATOR CXX_COMPILER LIBCXX_COMPILER PKG_CONFIG
  PACKAGE_VERSION)
foreach(tool LIBCXX_COMPILER PKG_CONFIG)
  if(NOT EXISTS "${${tool}}")
    message(FATAL_ERROR "${tool} was not found ('${${tool}}'): scripts/install-deps test installs it")
  endif()
endforeach()

set(prefix ${WORK_DIR}/prefix)
# Start from nothing, so that a stale prefix or consumer cache never hides a
# missing file or a changed compiler.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

# 1. Install.
if(CONFIG)
  set(config_args --config ${CONFIG})
endif()
run("cmake --install" ${CMAKE_COMMAND} --install ${BUILD_DIR} ${config_args} --prefix ${prefix})

file(GLOB_RECURSE installed RELATIVE ${prefix} LIST_DIRECTORIES false ${prefix}/*)
list(SORT installed)
file(GLOB headers RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/containers/*.h ${SOURCE_DIR}/containers/*.cppm)
list(TRANSFORM headers PREPEND include/tallox/ OUTPUT_VARIABLE missing)
set(printers share/tallox/gdb/tallox_printers.py share/tallox/gdb/tallox-gdb.py
  share/tallox/lldb/tallox_lldb.py share/tallox/common/tallox_chains.py)
list(APPEND missing share/cmake/Tallox/TalloxConfig.cmake share/cmake/Tallox/TalloxConfigVersion.cmake
  share/pkgconfig/tallox.pc ${printers} share/doc/Tallox/LICENSE)
set(unexpected ${installed})
foreach(file IN LISTS installed)
  if(file MATCHES "^include/tallox/containers/[^/]+\\.(h|cppm)$"
     OR file MATCHES "^share/cmake/Tallox/Tallox(Config|ConfigVersion)\\.cmake$"
     OR file STREQUAL "share/pkgconfig/tallox.pc"
     OR file IN_LIST printers
     OR file STREQUAL "share/doc/Tallox/LICENSE")
    list(REMOVE_ITEM missing ${file})
    list(REMOVE_ITEM unexpected ${file})
  elseif(file MATCHES "^share/cmake/Tallox/TalloxConfig-[a-z]+\\.cmake$")
    list(REMOVE_ITEM unexpected ${file})
  endif()
endforeach()
if(missing OR unexpected)
  message(FATAL_ERROR "wrong installed files\n  missing: ${missing}\n  unexpected: ${unexpected}\n"
                      "  installed: ${installed}")
endif()

file(SHA256 ${prefix}/share/doc/Tallox/LICENSE installed_licence)
file(SHA256 ${SOURCE_DIR}/LICENSE licence)
if(NOT installed_licence STREQUAL licence)
  message(FATAL_ERROR "the installed share/doc/Tallox/LICENSE is not LICENSE")
endif()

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

reset_consumer_environment()

# 3. With the build's own compiler and standard library.
consume(cmake-consumer ${CXX_COMPILER})
check_output(cmake-consumer "[a-z+]+")

# 4. Clang with libc++.
consume(libcxx-consumer ${LIBCXX_COMPILER}
  -DCMAKE_CXX_FLAGS=-stdlib=libc++
  -DCMAKE_EXE_LINKER_FLAGS=-stdlib=libc++)
check_output(libcxx-consumer "libc\\+\\+")

# 5. Without CMake: the compiler, pkg-config's flags and the source file.
pkg_config_flags()
run("pkg-config --modversion tallox" ${PKG_CONFIG} --modversion tallox)
if(NOT step_output STREQUAL "${PACKAGE_VERSION}\n")
  message(FATAL_ERROR "pkg-config says version '${step_output}', want ${PACKAGE_VERSION}")
endif()
separate_arguments(warnings UNIX_COMMAND "${CONSUMER_WARNINGS}")
set(pc_program ${WORK_DIR}/pkg-config-consumer)
run("pkg-config-consumer: compiling" ${CXX_COMPILER} -std=c++17 ${warnings} ${pc_flags}
  ${CONSUMER_SOURCE_DIR}/main.cpp -o ${pc_program})
run("pkg-config-consumer: running" ${pc_program})
check_output(pkg-config-consumer "[a-z+]+")
