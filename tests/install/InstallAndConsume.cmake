# Run by ctest: cmake -DBUILD_DIR=... -DWORK_DIR=... -P InstallAndConsume.cmake
#
# 1. Installs BUILD_DIR into WORK_DIR/prefix and checks that only the headers
#    (under include/tallox/containers/), the CMake package files, tallox.pc
#    and the debugger printers (under share/tallox/) were installed.
# 2. Checks the version file: same major version and not newer is compatible.
# 3. Configures, builds and runs the consumer project against the prefix, with
#    the same generator and compiler and nothing from the build tree.
# 4. The same with Clang against libc++ (LIBCXX_COMPILER).
# 5. Compiles the consumer's main.cpp by hand with the flags that
#    `pkg-config --cflags tallox` gives, and runs it.
# Every consumer build uses CONSUMER_WARNINGS, which include -Werror.

cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/ScriptSteps.cmake)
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
file(GLOB headers RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/containers/*.h)
list(TRANSFORM headers PREPEND include/tallox/ OUTPUT_VARIABLE missing)
set(printers share/tallox/gdb/tallox_printers.py share/tallox/gdb/tallox-gdb.py
  share/tallox/lldb/tallox_lldb.py)
list(APPEND missing share/cmake/Tallox/TalloxConfig.cmake share/cmake/Tallox/TalloxConfigVersion.cmake
  share/pkgconfig/tallox.pc ${printers})
set(unexpected ${installed})
foreach(file IN LISTS installed)
  if(file MATCHES "^include/tallox/containers/[^/]+\\.h$"
     OR file MATCHES "^share/cmake/Tallox/Tallox(Config|ConfigVersion)\\.cmake$"
     OR file STREQUAL "share/pkgconfig/tallox.pc"
     OR file IN_LIST printers)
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

# The consumers are plain builds: the enclosing build's flags (sanitizers
# included) come neither from the cache nor from the environment.
set(ENV{CXXFLAGS} "")
set(ENV{LDFLAGS} "")
get_filename_component(real_prefix "${prefix}" REALPATH)

# check_output NAME LIBRARY: the consumer's last output says all is good and
# names the standard library LIBRARY.
function(check_output name library)
  if(NOT step_output MATCHES "consumer: all good, with ${library}\n")
    message(FATAL_ERROR "${name}: unexpected output:\n${step_output}")
  endif()
  message(STATUS "${name}: ${step_output}")
endfunction()

# consume NAME COMPILER [CACHE_ARGS...]: configures, builds and runs the
# consumer project in WORK_DIR/NAME with COMPILER.
function(consume name compiler)
  set(consumer_build ${WORK_DIR}/${name})
  set(configure_args -S ${CONSUMER_SOURCE_DIR} -B ${consumer_build} -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${compiler}
    -DCMAKE_BUILD_TYPE=${CONFIG}
    -DCMAKE_PREFIX_PATH=${prefix}
    -DCONSUMER_WARNINGS=${CONSUMER_WARNINGS}
    # Find the package in the prefix only, never through a registry.
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
    -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF
    ${ARGN})
  if(GENERATOR_PLATFORM)
    list(APPEND configure_args -A ${GENERATOR_PLATFORM})
  endif()
  if(GENERATOR_TOOLSET)
    list(APPEND configure_args -T ${GENERATOR_TOOLSET})
  endif()
  if(MAKE_PROGRAM)
    list(APPEND configure_args -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM})
  endif()
  run("${name}: configuring" ${CMAKE_COMMAND} ${configure_args})

  file(STRINGS ${consumer_build}/CMakeCache.txt tallox_dir REGEX "^Tallox_DIR:")
  string(REGEX REPLACE "^[^=]*=" "" tallox_dir "${tallox_dir}")
  get_filename_component(tallox_dir "${tallox_dir}" REALPATH)
  string(FIND "${tallox_dir}/" "${real_prefix}/" at)
  if(NOT at EQUAL 0)
    message(FATAL_ERROR "${name}: found Tallox in '${tallox_dir}', not in ${prefix}")
  endif()

  run("${name}: building" ${CMAKE_COMMAND} --build ${consumer_build} ${config_args})
  find_program(consumer_exe consumer PATHS ${consumer_build} ${consumer_build}/${CONFIG}
    NO_DEFAULT_PATH NO_CACHE)
  if(NOT consumer_exe)
    message(FATAL_ERROR "${name}: built, but its program is not in ${consumer_build}")
  endif()
  run("${name}: running" ${consumer_exe})
  set(step_output "${step_output}" PARENT_SCOPE)
endfunction()

# 3. With the build's own compiler and standard library.
consume(cmake-consumer ${CXX_COMPILER})
check_output(cmake-consumer "[a-z+]+")

# 4. Clang with libc++.
consume(libcxx-consumer ${LIBCXX_COMPILER}
  -DCMAKE_CXX_FLAGS=-stdlib=libc++
  -DCMAKE_EXE_LINKER_FLAGS=-stdlib=libc++)
check_output(libcxx-consumer "libc\\+\\+")

# 5. Without CMake: the compiler, pkg-config's flags and the source file.
set(ENV{PKG_CONFIG_LIBDIR} ${prefix}/share/pkgconfig)
unset(ENV{PKG_CONFIG_PATH})
run("pkg-config --cflags tallox" ${PKG_CONFIG} --cflags tallox)
separate_arguments(pc_flags UNIX_COMMAND "${step_output}")
set(pc_include "${pc_flags}")
list(FILTER pc_include INCLUDE REGEX "^-I")
list(TRANSFORM pc_include REPLACE "^-I" "")
list(LENGTH pc_include include_count)
if(NOT include_count EQUAL 1)
  message(FATAL_ERROR "pkg-config --cflags tallox gives '${step_output}', want one -I")
endif()
get_filename_component(pc_include "${pc_include}" REALPATH)
if(NOT pc_include STREQUAL "${real_prefix}/include/tallox")
  message(FATAL_ERROR "pkg-config's include directory is ${pc_include}, not ${prefix}/include/tallox")
endif()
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
