# SPDX-License-Identifier: BSL-1.0

# Run by ctest: cmake -DBUILD_DIR=... -DWORK_DIR=... -P DebPackageAndConsume.cmake
#
# 1. Builds the Debian package of BUILD_DIR with CPack (cpack -G DEB) into
#    WORK_DIR/cpack and checks its control fields: the name, the version,
#    architecture all, and no dependency but a C++ compiler.
# 2. Unpacks it with dpkg-deb -x into the scratch root WORK_DIR/root (nothing
#    is installed into the machine) and checks that it holds exactly the
#    files of an install under /usr, with the documentation Debian asks for
#    in place of LICENSE: the machine-readable copyright file (with the text
#    of LICENSE), changelog.Debian.gz (its newest entry for this version) and
#    changelog.gz (CHANGELOG.md).
# 2a. lintian on the package: no error and no warning, but for the tags that
#    the placeholder Maintainer address (tallox@localhost) brings, which the
#    README names, while the Maintainer is that placeholder.
# 3. Configures, builds and runs the consumer project with find_package
#    against root/usr, in a -g -O0 build.
# 4. Compiles the consumer's main.cpp by hand with the flags that
#    `pkg-config --cflags tallox` gives for root/usr, -g -O0 and
#    -DTALLOX_NO_GDB_AUTO_LOAD, and runs it.
# 5. GDB on each consumer: the first loads the packaged printers through the
#    header hook, the second (which opted out of the hook) prints raw members
#    until the packaged tallox-gdb.py is sourced.
# Every consumer build uses CONSUMER_WARNINGS, which include -Werror.

cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/ScriptSteps.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ConsumerSteps.cmake)
require_variables(DebPackageAndConsume.cmake SOURCE_DIR BUILD_DIR WORK_DIR CONSUMER_SOURCE_DIR
  CONSUMER_WARNINGS GENERATOR CXX_COMPILER CPACK PKG_CONFIG DPKG_DEB GDB LINTIAN GZIP
  PACKAGE_VERSION)
foreach(tool PKG_CONFIG DPKG_DEB GDB LINTIAN GZIP)
  if(NOT EXISTS "${${tool}}")
    message(FATAL_ERROR "${tool} was not found ('${${tool}}'): scripts/install-deps test installs it")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(root ${WORK_DIR}/root)
set(prefix ${root}/usr)

# 1. The package and its control fields.
run("cpack -G DEB" ${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR}/cpack)
file(GLOB debs ${WORK_DIR}/cpack/*.deb)
list(LENGTH debs deb_count)
if(NOT deb_count EQUAL 1)
  message(FATAL_ERROR "cpack made ${deb_count} .deb files, not one: ${debs}")
endif()
get_filename_component(deb_name "${debs}" NAME)
if(NOT deb_name STREQUAL "libtallox-dev_${PACKAGE_VERSION}-1_all.deb")
  message(FATAL_ERROR "the package is named ${deb_name}")
endif()
foreach(field "Package:libtallox-dev" "Version:${PACKAGE_VERSION}-1" "Architecture:all"
              "Section:libdevel" "Depends:g++ | c++-compiler")
  string(REGEX MATCH "^[^:]+" name "${field}")
  string(REGEX REPLACE "^[^:]+:" "" want "${field}")
  run("dpkg-deb -f ${name}" ${DPKG_DEB} -f ${debs} ${name})
  string(STRIP "${step_output}" got)
  if(NOT got STREQUAL want)
    message(FATAL_ERROR "the package's ${name} is '${got}', want '${want}'")
  endif()
endforeach()
foreach(field Maintainer Description)
  run("dpkg-deb -f ${field}" ${DPKG_DEB} -f ${debs} ${field})
  string(STRIP "${step_output}" got)
  if(got STREQUAL "")
    message(FATAL_ERROR "the package has no ${field}")
  endif()
  set(${field} "${got}")
endforeach()
foreach(field Pre-Depends Recommends)
  run("dpkg-deb -f ${field}" ${DPKG_DEB} -f ${debs} ${field})
  string(STRIP "${step_output}" got)
  if(NOT got STREQUAL "")
    message(FATAL_ERROR "the package has ${field}: ${step_output}")
  endif()
endforeach()

# 2. Unpacked into the scratch root: the files of an install, under /usr.
run("dpkg-deb -x" ${DPKG_DEB} -x ${debs} ${root})
file(GLOB_RECURSE unpacked RELATIVE ${root} LIST_DIRECTORIES false ${root}/*)
list(SORT unpacked)
file(GLOB headers RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/containers/*.h ${SOURCE_DIR}/containers/*.cppm)
list(TRANSFORM headers PREPEND usr/include/tallox/ OUTPUT_VARIABLE want)
list(APPEND want usr/share/cmake/Tallox/TalloxConfig.cmake
  usr/share/cmake/Tallox/TalloxConfigVersion.cmake usr/share/pkgconfig/tallox.pc
  usr/share/tallox/gdb/tallox_printers.py usr/share/tallox/gdb/tallox-gdb.py
  usr/share/tallox/lldb/tallox_lldb.py usr/share/tallox/common/tallox_chains.py
  usr/share/doc/libtallox-dev/copyright usr/share/doc/libtallox-dev/changelog.Debian.gz
  usr/share/doc/libtallox-dev/changelog.gz)
list(FILTER unpacked EXCLUDE REGEX "^usr/share/cmake/Tallox/TalloxConfig-[a-z]+\\.cmake$")
list(SORT want)
if(NOT unpacked STREQUAL want)
  message(FATAL_ERROR "the package holds\n  ${unpacked}\nnot\n  ${want}")
endif()

# The copyright file: copyright-format 1.0, every file under BSL-1.0, whose
# text is LICENSE's (indented by one space, an empty line as " .").
set(doc ${prefix}/share/doc/libtallox-dev)
file(READ ${doc}/copyright copyright)
file(READ ${SOURCE_DIR}/LICENSE licence)
string(REGEX REPLACE "\n+$" "" licence "${licence}")
string(REGEX MATCH "\nLicense: BSL-1\\.0\n(( [^\n]*\n)+)" text "${copyright}")
string(REGEX REPLACE "(^|\n) \\.(\n|$)" "\\1\\2" text "${CMAKE_MATCH_1}")
string(REGEX REPLACE "(^|\n) \\.(\n|$)" "\\1\\2" text "${text}")
string(REGEX REPLACE "(^|\n) " "\\1" text "${text}")
string(REGEX REPLACE "\n+$" "" text "${text}")
if(NOT copyright MATCHES "^Format: https://www\\.debian\\.org/doc/packaging-manuals/copyright-format/1\\.0/\n"
   OR NOT copyright MATCHES "\n\nFiles: \\*\nCopyright: [0-9]"
   OR NOT text STREQUAL licence)
  message(FATAL_ERROR "the copyright file is not copyright-format 1.0 with the text of LICENSE:\n"
                      "${copyright}")
endif()
# The changelogs, uncompressed by gzip (as Debian asks, gzip -9n).
run("gzip -dc changelog.Debian.gz" ${GZIP} -dc ${doc}/changelog.Debian.gz)
if(NOT step_output MATCHES "^libtallox-dev \\(${PACKAGE_VERSION}-1\\) ")
  message(FATAL_ERROR "changelog.Debian.gz's newest entry is not ${PACKAGE_VERSION}-1:\n${step_output}")
endif()
run("gzip -dc changelog.gz" ${GZIP} -dc ${doc}/changelog.gz)
file(READ ${SOURCE_DIR}/CHANGELOG.md changelog)
if(NOT step_output STREQUAL changelog)
  message(FATAL_ERROR "changelog.gz is not CHANGELOG.md")
endif()

# 2a. lintian, which exits non-zero only when it cannot check; the tags it
#     finds are sorted here.
set(placeholder_tags bogus-mail-host bogus-mail-host-in-debian-changelog)
if(NOT Maintainer MATCHES "@localhost>$")
  set(placeholder_tags "")
endif()
execute_process(COMMAND ${LINTIAN} --fail-on none ${debs}
  RESULT_VARIABLE result OUTPUT_VARIABLE lintian_output ERROR_VARIABLE lintian_errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lintian failed (${result}):\n${lintian_output}${lintian_errors}")
endif()
# Each finding's level and tag alone (the rest of a line may hold brackets,
# which CMake's lists do not take apart).
string(REGEX MATCHALL "\n[EW]: [^ \n]+ [^ \n]+" findings "\n${lintian_output}")
set(excused "")
set(refused "")
foreach(finding IN LISTS findings)
  string(STRIP "${finding}" finding)
  string(REGEX REPLACE "^[EW]: [^ ]+ " "" tag "${finding}")
  if(tag IN_LIST placeholder_tags)
    list(APPEND excused "${finding}")
  else()
    list(APPEND refused "${finding}")
  endif()
endforeach()
if(refused)
  message(FATAL_ERROR "lintian finds errors or warnings in ${deb_name} (${refused}):\n"
                      "${lintian_output}")
endif()
list(LENGTH excused excused_count)
list(REMOVE_DUPLICATES excused)
list(JOIN excused ", " excused)
message(STATUS "lintian: no error or warning but ${excused_count} of the placeholder Maintainer's "
               "(${excused})")

reset_consumer_environment()

# 3. find_package against the unpacked package.
set(CONFIG Debug)
consume(cmake-consumer ${CXX_COMPILER} -DCMAKE_CXX_FLAGS_DEBUG=-g\ -O0)
check_output(cmake-consumer "[a-z+]+")
set(cmake_program ${consumer_program})

# 4. pkg-config against the unpacked package, without the GDB hook.
pkg_config_flags()
separate_arguments(warnings UNIX_COMMAND "${CONSUMER_WARNINGS}")
set(pc_program ${WORK_DIR}/pkg-config-consumer)
run("pkg-config-consumer: compiling" ${CXX_COMPILER} -std=c++17 -g -O0 -DTALLOX_NO_GDB_AUTO_LOAD
  ${warnings} ${pc_flags} ${CONSUMER_SOURCE_DIR}/main.cpp -o ${pc_program})
run("pkg-config-consumer: running" ${pc_program})
check_output(pkg-config-consumer "[a-z+]+")

# 5. The packaged printers in GDB. Both consumers stop at the printf that
#    reports success, with their lists in main's frame.
set(numbers_view "Tallox::IndexedList of size 3, cursor [^\n]* = {\\[0\\] = 10, \\[1\\] = 25, \\[2\\] = 30}")
set(cursor_view "Tallox::CursorList of size 3, cursor [^\n]* = {\\[0\\] = 1, \\[1\\] = 2, \\[2\\] = 3}")
run("gdb on cmake-consumer" ${GDB} -batch -nx -iex "add-auto-load-safe-path ${cmake_program}"
  -ex "break printf" -ex run -ex up -ex "print numbers" -ex "print cursor" ${cmake_program})
if(NOT step_output MATCHES "\\$1 = ${numbers_view}\n\\$2 = ${cursor_view}\n")
  message(FATAL_ERROR "gdb on cmake-consumer: the hook did not load the packaged printers:\n"
                      "${step_output}")
endif()
run("gdb on pkg-config-consumer" ${GDB} -batch -nx -iex "add-auto-load-safe-path ${pc_program}"
  -ex "break printf" -ex run -ex up -ex "info auto-load python-scripts tallox" -ex "print numbers"
  -ex "source ${prefix}/share/tallox/gdb/tallox-gdb.py" -ex "print numbers" ${pc_program})
if(NOT step_output MATCHES "No auto-load scripts matching tallox\\.\n\\$1 = {<Tallox::CursorList<[^\n]*count_ = 3"
   OR NOT step_output MATCHES "\\$2 = ${numbers_view}\n")
  message(FATAL_ERROR "gdb on pkg-config-consumer: wrong views before and after sourcing "
                      "tallox-gdb.py:\n${step_output}")
endif()
message(STATUS "the package ${deb_name} builds; both consumers build, run and show in GDB")
