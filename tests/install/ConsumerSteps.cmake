# SPDX-License-Identifier: BSL-1.0

# Shared by the scripts that build the consumer project against an installed
# or unpacked copy of the library. The including script sets `prefix` (the
# copy's root: include/, share/) and calls reset_consumer_environment() once.

include_guard(GLOBAL)

# reset_consumer_environment(): the consumers are plain builds; the enclosing
# build's flags (sanitizers included) come neither from the cache nor from
# the environment. Sets real_prefix, the prefix with its links resolved.
macro(reset_consumer_environment)
  set(ENV{CXXFLAGS} "")
  set(ENV{LDFLAGS} "")
  get_filename_component(real_prefix "${prefix}" REALPATH)
endmacro()

# check_output NAME LIBRARY: the consumer's last output says all is good and
# names the standard library LIBRARY.
function(check_output name library)
  if(NOT step_output MATCHES "consumer: all good, with ${library}\n")
    message(FATAL_ERROR "${name}: unexpected output:\n${step_output}")
  endif()
  message(STATUS "${name}: ${step_output}")
endfunction()

# consume NAME COMPILER [CACHE_ARGS...]: configures, builds and runs the
# consumer project in WORK_DIR/NAME with COMPILER, in the build type CONFIG,
# and checks that find_package found the library in the prefix. Leaves the
# program's output in step_output and its path in consumer_program.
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

  if(CONFIG)
    set(config_args --config ${CONFIG})
  endif()
  run("${name}: building" ${CMAKE_COMMAND} --build ${consumer_build} ${config_args})
  find_program(consumer_exe consumer PATHS ${consumer_build} ${consumer_build}/${CONFIG}
    NO_DEFAULT_PATH NO_CACHE)
  if(NOT consumer_exe)
    message(FATAL_ERROR "${name}: built, but its program is not in ${consumer_build}")
  endif()
  run("${name}: running" ${consumer_exe})
  set(step_output "${step_output}" PARENT_SCOPE)
  set(consumer_program "${consumer_exe}" PARENT_SCOPE)
endfunction()

# pkg_config_flags(): the flags that `pkg-config --cflags tallox` gives for
# the prefix alone, in pc_flags, checked to name one include directory,
# the prefix's include/tallox.
function(pkg_config_flags)
  set(ENV{PKG_CONFIG_LIBDIR} ${prefix}/share/pkgconfig)
  unset(ENV{PKG_CONFIG_PATH})
  run("pkg-config --cflags tallox" ${PKG_CONFIG} --cflags tallox)
  separate_arguments(flags UNIX_COMMAND "${step_output}")
  set(include "${flags}")
  list(FILTER include INCLUDE REGEX "^-I")
  list(TRANSFORM include REPLACE "^-I" "")
  list(LENGTH include include_count)
  if(NOT include_count EQUAL 1)
    message(FATAL_ERROR "pkg-config --cflags tallox gives '${step_output}', want one -I")
  endif()
  get_filename_component(include "${include}" REALPATH)
  if(NOT include STREQUAL "${real_prefix}/include/tallox")
    message(FATAL_ERROR "pkg-config's include directory is ${include}, not ${prefix}/include/tallox")
  endif()
  set(pc_flags "${flags}" PARENT_SCOPE)
endfunction()
