# SPDX-License-Identifier: BSL-1.0

# Run by ctest: cmake -DSOURCE_DIR=... -DBUILD_DIR=... -P VersionsAgree.cmake
#
# Every place that states the version agrees with containers/Version.h, its
# one home:
# 1. CMake's project version (PACKAGE_VERSION), as the header gives it.
# 2. TALLOX_VERSION_MAJOR, _MINOR, _PATCH and TALLOX_VERSION, as a program
#    sees them in #if and static_assert after including any one list header
#    (compiled with CXX_COMPILER).
# 3. What CMake made of it in BUILD_DIR: tallox.pc, TalloxConfigVersion.cmake,
#    the Debian package's version and the newest entry of its
#    changelog.Debian.
# 4. Meson's project version and its tallox.pc (the same file as CMake's),
#    from a Meson configure of SOURCE_DIR in WORK_DIR.
# 5. CHANGELOG.md: the newest entry is this version, the entries run from
#    newest to oldest, and the oldest is 1.0.0.
# 6. README.md: the package's file name, and the version that its
#    find_package and dependency('tallox') lines ask for (MAJOR.MINOR).
# (The package test checks the .deb's control fields and changelog, the
# install and Meson tests what pkg-config and Meson say of installed copies.)

cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/ScriptSteps.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/TalloxVersion.cmake)
require_variables(VersionsAgree.cmake SOURCE_DIR BUILD_DIR WORK_DIR CXX_COMPILER MESON
  PACKAGE_VERSION)
if(NOT EXISTS "${MESON}")
  message(FATAL_ERROR "meson was not found ('${MESON}'): scripts/install-deps test installs it")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

set(disagree "")
# agree(PLACE VERSION): records a disagreement unless VERSION is the header's.
function(agree place version)
  if(NOT version STREQUAL header_version)
    set(disagree "${disagree}\n  ${place}: '${version}'" PARENT_SCOPE)
  endif()
endfunction()

# 1.
tallox_read_version(${SOURCE_DIR}/containers/Version.h header_version)
agree("CMake's project version" "${PACKAGE_VERSION}")
string(REPLACE "." ";" parts "${header_version}")
list(GET parts 0 major)
list(GET parts 1 minor)
list(GET parts 2 patch)
math(EXPR number "${major} * 10000 + ${minor} * 100 + ${patch}")

# 2.
foreach(header List CursorList IndexedList PoolAllocator)
  file(WRITE ${WORK_DIR}/${header}.cpp "#include \"containers/${header}.h\"
#if TALLOX_VERSION != ${number} || TALLOX_VERSION_MAJOR != ${major} || \\
    TALLOX_VERSION_MINOR != ${minor} || TALLOX_VERSION_PATCH != ${patch}
#error \"the version macros disagree with ${header_version}\"
#endif
static_assert(TALLOX_VERSION == ${number}, \"TALLOX_VERSION\");
")
  run("containers/${header}.h gives the version macros" ${CXX_COMPILER} -std=c++17 -fsyntax-only
    -I${SOURCE_DIR} ${WORK_DIR}/${header}.cpp)
endforeach()

# 3.
file(STRINGS ${BUILD_DIR}/tallox.pc pc_version REGEX "^Version: ")
string(REGEX REPLACE "^Version: " "" pc_version "${pc_version}")
agree("${BUILD_DIR}/tallox.pc" "${pc_version}")
file(STRINGS ${BUILD_DIR}/TalloxConfigVersion.cmake config_version
  REGEX "^set\\(PACKAGE_VERSION \"")
string(REGEX REPLACE "^set\\(PACKAGE_VERSION \"([^\"]*)\"\\)$" "\\1" config_version "${config_version}")
agree("${BUILD_DIR}/TalloxConfigVersion.cmake" "${config_version}")
file(STRINGS ${BUILD_DIR}/CPackConfig.cmake cpack_version REGEX "^set\\(CPACK_PACKAGE_VERSION \"")
string(REGEX REPLACE "^set\\(CPACK_PACKAGE_VERSION \"([^\"]*)\"\\)$" "\\1" cpack_version "${cpack_version}")
agree("the Debian package (CPACK_PACKAGE_VERSION)" "${cpack_version}")
file(STRINGS ${BUILD_DIR}/debian-doc/changelog.Debian debian_entry LIMIT_COUNT 1)
string(REGEX REPLACE "^libtallox-dev \\(([^)]*)-1\\) .*" "\\1" debian_version "${debian_entry}")
agree("changelog.Debian's newest entry" "${debian_version}")

# 4.
run("meson setup" ${MESON} setup ${WORK_DIR}/meson ${SOURCE_DIR})
run("meson introspect" ${MESON} introspect --projectinfo ${WORK_DIR}/meson)
string(JSON meson_version GET "${step_output}" version)
agree("Meson's project version" "${meson_version}")
file(READ ${WORK_DIR}/meson/tallox.pc meson_pc)
file(READ ${BUILD_DIR}/tallox.pc cmake_pc)
if(NOT meson_pc STREQUAL cmake_pc)
  set(disagree "${disagree}\n  ${WORK_DIR}/meson/tallox.pc differs from ${BUILD_DIR}/tallox.pc")
endif()

# 5.
file(STRINGS ${SOURCE_DIR}/CHANGELOG.md entries REGEX "^## ")
set(newer "")
foreach(entry IN LISTS entries)
  if(NOT entry MATCHES "^## ([0-9]+\\.[0-9]+\\.[0-9]+) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]|unreleased)\\)$")
    message(FATAL_ERROR "CHANGELOG.md: '${entry}' is no '## X.Y.Z (YYYY-MM-DD)' heading")
  endif()
  if(newer STREQUAL "")
    agree("CHANGELOG.md's newest entry" "${CMAKE_MATCH_1}")
  elseif(NOT CMAKE_MATCH_1 VERSION_LESS newer)
    message(FATAL_ERROR "CHANGELOG.md: ${CMAKE_MATCH_1} follows ${newer}: newest first")
  endif()
  set(newer ${CMAKE_MATCH_1})
endforeach()
if(NOT newer STREQUAL "1.0.0")
  message(FATAL_ERROR "CHANGELOG.md: the oldest entry is '${newer}', not 1.0.0")
endif()

# 6.
file(READ ${SOURCE_DIR}/README.md readme)
string(REGEX MATCHALL "libtallox-dev_[^_ ]*_all\\.deb" debs "${readme}")
string(REGEX MATCHALL "find_package\\(Tallox [0-9.]+" requests "${readme}")
string(REGEX MATCHALL "dependency\\('tallox', version: '>= *[0-9.]+'" meson_requests "${readme}")
if(NOT debs OR NOT requests OR NOT meson_requests)
  message(FATAL_ERROR "README.md names no package file, find_package(Tallox ...) or "
                      "dependency('tallox', version: ...) any more: update this test")
endif()
foreach(deb IN LISTS debs)
  string(REGEX REPLACE "^libtallox-dev_(.*)-1_all\\.deb$" "\\1" deb_version "${deb}")
  agree("README.md: ${deb}" "${deb_version}")
endforeach()
foreach(request IN LISTS requests meson_requests)
  string(REGEX REPLACE ".*[^0-9.]([0-9.]+)'?$" "\\1" request_version "${request}")
  if(NOT request_version STREQUAL "${major}.${minor}")
    set(disagree "${disagree}\n  README.md: ${request} (want ${major}.${minor})")
  endif()
endforeach()

if(disagree)
  message(FATAL_ERROR "containers/Version.h says ${header_version}; these disagree:${disagree}")
endif()
list(LENGTH debs deb_count)
list(LENGTH requests request_count)
list(LENGTH meson_requests meson_request_count)
message(STATUS "version ${header_version} (${number}) in the header, CMake's project, tallox.pc, "
  "TalloxConfigVersion.cmake, the Debian package and its changelog, Meson's project and tallox.pc, "
  "CHANGELOG.md and README.md (${deb_count} package names, ${request_count} find_package and "
  "${meson_request_count} dependency lines)")
