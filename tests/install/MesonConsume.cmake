# SPDX-License-Identifier: BSL-1.0

# Run by ctest: cmake -DHOW=subproject|install -DWORK_DIR=... -P MesonConsume.cmake
#
# A Meson project of a user's (meson/meson.build, with the consumer's
# main.cpp beside it in WORK_DIR/project) takes the library by
# dependency('tallox'), is built with CXX_COMPILER under CONSUMER_WARNINGS
# (which include -Werror), and runs. Nothing is downloaded
# (--wrap-mode=nodownload or nofallback).
#
# HOW=subproject: subprojects/tallox is a link to SOURCE_DIR, the source tree
#   itself, found through the dependency that its meson.build overrides
#   (--force-fallback-for=tallox); the subproject must have this version,
#   add nothing to build, and install nothing with the parent.
# HOW=install: Meson configures SOURCE_DIR on its own, which must build
#   nothing, and installs it into WORK_DIR/prefix; that install must hold
#   the same files, with the same content, as CMake's install of BUILD_DIR
#   but its CMake package. The project then finds the installed tallox.pc
#   (PKG_CONFIG_LIBDIR is the prefix's share/pkgconfig alone).

cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/ScriptSteps.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ConsumerSteps.cmake)
require_variables(MesonConsume.cmake HOW SOURCE_DIR WORK_DIR MESON_PROJECT_DIR CONSUMER_SOURCE_DIR
  CONSUMER_WARNINGS CXX_COMPILER MESON PACKAGE_VERSION)
if(NOT EXISTS "${MESON}")
  message(FATAL_ERROR "meson was not found ('${MESON}'): scripts/install-deps test installs it")
endif()

file(REMOVE_RECURSE ${WORK_DIR})
set(project ${WORK_DIR}/project)
set(prefix ${WORK_DIR}/prefix)
file(COPY ${MESON_PROJECT_DIR}/meson.build ${CONSUMER_SOURCE_DIR}/main.cpp DESTINATION ${project})

reset_consumer_environment()
set(ENV{CXX} ${CXX_COMPILER})
unset(ENV{PKG_CONFIG_PATH})

# json_get(VAR JSON KEY...): VAR is the member of JSON at KEY...
function(json_get var json)
  string(JSON value ERROR_VARIABLE error GET "${json}" ${ARGN})
  if(error)
    message(FATAL_ERROR "no ${ARGN} in ${json}: ${error}")
  endif()
  set(${var} "${value}" PARENT_SCOPE)
endfunction()

# consumer_build(INCLUDE WRAP_ARGS...): configures the project in
# WORK_DIR/build, checks that main.cpp is compiled with INCLUDE (a real path)
# among its include directories, builds and runs it; leaves meson setup's
# output in setup_output.
function(consumer_build include)
  set(build ${WORK_DIR}/build)
  run("${HOW}: meson setup" ${MESON} setup ${build} ${project} ${ARGN}
    "-Dcpp_args=${CONSUMER_WARNINGS}")
  set(setup_output "${step_output}" PARENT_SCOPE)

  file(READ ${build}/compile_commands.json commands)
  json_get(command "${commands}" 0 command)
  separate_arguments(flags UNIX_COMMAND "${command}")
  list(FILTER flags INCLUDE REGEX "^-I")
  list(TRANSFORM flags REPLACE "^-I" "")
  set(found FALSE)
  foreach(dir IN LISTS flags)
    get_filename_component(dir "${dir}" REALPATH BASE_DIR ${build})
    if(dir STREQUAL include)
      set(found TRUE)
    endif()
  endforeach()
  if(NOT found)
    message(FATAL_ERROR "${HOW}: main.cpp is not compiled with ${include}: ${command}")
  endif()

  run("${HOW}: meson compile" ${MESON} compile -C ${build})
  run("${HOW}: running the consumer" ${build}/consumer)
  check_output("${HOW}: consumer" "[a-z+]+")
endfunction()

if(HOW STREQUAL "subproject")
  file(MAKE_DIRECTORY ${project}/subprojects)
  file(CREATE_LINK ${SOURCE_DIR} ${project}/subprojects/tallox SYMBOLIC)
  get_filename_component(source "${SOURCE_DIR}" REALPATH)
  consumer_build(${source} --wrap-mode=nodownload --force-fallback-for=tallox)
  if(NOT setup_output MATCHES "Dependency tallox found: YES ${PACKAGE_VERSION} \\(overridden\\)")
    message(FATAL_ERROR "subproject: dependency('tallox') did not take the subproject's "
                        "overridden dependency of version ${PACKAGE_VERSION}:\n${setup_output}")
  endif()

  run("subproject: meson introspect" ${MESON} introspect --projectinfo --targets --installed
    ${WORK_DIR}/build)
  json_get(subproject "${step_output}" projectinfo subprojects 0)
  json_get(name "${subproject}" name)
  json_get(version "${subproject}" version)
  if(NOT name STREQUAL "tallox" OR NOT version STREQUAL PACKAGE_VERSION)
    message(FATAL_ERROR "subproject: the subproject is ${name} ${version}, not tallox ${PACKAGE_VERSION}")
  endif()
  json_get(targets "${step_output}" targets)
  string(JSON target_count LENGTH "${targets}")
  json_get(target "${targets}" 0 name)
  if(NOT target_count EQUAL 1 OR NOT target STREQUAL "consumer")
    message(FATAL_ERROR "subproject: the library adds to the build: ${targets}")
  endif()
  json_get(installed "${step_output}" installed)
  run("subproject: meson install" ${MESON} install -C ${WORK_DIR}/build --destdir ${WORK_DIR}/staged)
  file(GLOB_RECURSE staged ${WORK_DIR}/staged/*)
  if(NOT installed STREQUAL "{}" OR staged)
    message(FATAL_ERROR "subproject: installing the parent installs ${installed}: ${staged}")
  endif()
  message(STATUS "subproject: tallox ${version} from the source tree builds nothing, installs "
                 "nothing and serves dependency('tallox')")

elseif(HOW STREQUAL "install")
  require_variables(MesonConsume.cmake BUILD_DIR)
  set(library_build ${WORK_DIR}/library)
  run("install: meson setup of the library" ${MESON} setup ${library_build} ${SOURCE_DIR}
    --prefix ${prefix})
  run("install: meson introspect" ${MESON} introspect --projectinfo --targets ${library_build})
  json_get(version "${step_output}" projectinfo version)
  json_get(targets "${step_output}" targets)
  if(NOT version STREQUAL PACKAGE_VERSION OR NOT targets STREQUAL "[]")
    message(FATAL_ERROR "install: the library is version ${version} (want ${PACKAGE_VERSION}) "
                        "and builds ${targets} (want nothing)")
  endif()
  run("install: meson install" ${MESON} install -C ${library_build})

  # The same files, with the same content, as CMake's install but its
  # CMake package.
  run("install: cmake --install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/cmake-prefix)
  file(GLOB_RECURSE by_meson RELATIVE ${prefix} LIST_DIRECTORIES false ${prefix}/*)
  file(GLOB_RECURSE by_cmake RELATIVE ${WORK_DIR}/cmake-prefix LIST_DIRECTORIES false
    ${WORK_DIR}/cmake-prefix/*)
  list(FILTER by_cmake EXCLUDE REGEX "^share/cmake/Tallox/")
  list(SORT by_meson)
  list(SORT by_cmake)
  if(NOT by_meson STREQUAL by_cmake)
    message(FATAL_ERROR "install: Meson installs\n  ${by_meson}\nCMake\n  ${by_cmake}")
  endif()
  foreach(file IN LISTS by_meson)
    file(SHA256 ${prefix}/${file} meson_hash)
    file(SHA256 ${WORK_DIR}/cmake-prefix/${file} cmake_hash)
    if(NOT meson_hash STREQUAL cmake_hash)
      message(FATAL_ERROR "install: Meson's ${file} differs from CMake's")
    endif()
  endforeach()

  set(ENV{PKG_CONFIG_LIBDIR} ${prefix}/share/pkgconfig)
  get_filename_component(real_prefix "${prefix}" REALPATH)
  consumer_build(${real_prefix}/include/tallox --wrap-mode=nofallback)
  if(NOT setup_output MATCHES "Run-time dependency tallox found: YES ${PACKAGE_VERSION}\n")
    message(FATAL_ERROR "install: dependency('tallox') did not find tallox.pc of version "
                        "${PACKAGE_VERSION}:\n${setup_output}")
  endif()
  list(LENGTH by_meson file_count)
  message(STATUS "install: Meson installs CMake's ${file_count} files (but the CMake package) "
                 "unchanged; dependency('tallox') finds tallox.pc ${PACKAGE_VERSION}")

else()
  message(FATAL_ERROR "HOW is subproject or install, not '${HOW}'")
endif()
