# SPDX-License-Identifier: BSL-1.0

# The Debian package of the library, made by CPack from the install rules:
# libtallox-dev, architecture-independent, with the headers, the CMake
# package files, tallox.pc and the debugger printers under /usr.
#
#   cmake --workflow --preset package    (build/package/libtallox-dev_*_all.deb)
#
# Headers only, so nothing is linked and no shared library dependency is
# computed; the one dependency is a C++ compiler.
#
# Its documentation is what Debian asks of every package, in
# /usr/share/doc/libtallox-dev: the machine-readable copyright file (Debian's
# copyright-format 1.0, with the text of LICENSE), changelog.Debian.gz and
# the upstream changelog.gz (CHANGELOG.md). They are made here, at configure
# time, and installed by the component debian, which only CPack installs; the
# component licence (LICENSE in share/doc/Tallox) is left out of the package,
# since the copyright file holds the same text. lintian passes the package
# but for the tags of the placeholder Maintainer address (README, "The Debian
# package").

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME libtallox-dev)
set(CPACK_PACKAGE_VENDOR "Tallox")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "singly linked list templates for C++17 (header-only)")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES OFF)

set(TALLOX_PACKAGE_MAINTAINER "Tallox developers <tallox@localhost>" CACHE STRING
  "The Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TALLOX_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "g++ | c++-compiler")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cmake, pkg-config, gdb, lldb")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The extended description below the summary; CPack indents it and marks
# the empty line between the paragraphs.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tallox::List, Tallox::CursorList (with one built-in cursor) and
Tallox::IndexedList (with access by position): singly linked lists that own
their items, with the interface of std::forward_list plus back(), push_back()
and a constant-time size().

The package holds the headers, the CMake package (find_package(Tallox)), the
pkg-config file tallox.pc, and pretty-printers for GDB and LLDB.")

# The package's documentation.
set(tallox_debian_doc ${PROJECT_BINARY_DIR}/debian-doc)
set(tallox_debian_docdir ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md)

# copyright: the licence's text indented by one space, an empty line as " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE tallox_licence)
string(REGEX REPLACE "\n+$" "" tallox_licence "${tallox_licence}")
string(REPLACE "\n" "\n " tallox_licence " ${tallox_licence}")
foreach(pass 1 2)  # two passes: the second catches the empty lines that followed one
  string(REPLACE "\n \n" "\n .\n" tallox_licence "${tallox_licence}")
endforeach()
file(WRITE ${tallox_debian_doc}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Tallox

Files: *
Copyright: 2026-2027 the Tallox developers
License: BSL-1.0
${tallox_licence}
")

# changelog.Debian.gz: an entry for the package of each version in
# CHANGELOG.md, newest first, dated as its heading there says; a version
# still "unreleased" is dated at configure time (or at SOURCE_DATE_EPOCH,
# when that is set). The newest entry's Debian revision is the package's,
# the others' 1. And changelog.gz: CHANGELOG.md itself. gzip -9n leaves the
# name and time out of the compressed files, as Debian asks.
function(tallox_debian_date day var)  # YYYY-MM-DD (or "unreleased") to RFC 5322
  set(saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
  if(day MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
    # Days since 1970-01-01 of a Gregorian date (H. Hinnant's days_from_civil).
    math(EXPR y "${CMAKE_MATCH_1}")
    math(EXPR m "${CMAKE_MATCH_2}")
    math(EXPR d "${CMAKE_MATCH_3}")
    if(m LESS_EQUAL 2)
      math(EXPR y "${y} - 1")
      math(EXPR m "${m} + 9")
    else()
      math(EXPR m "${m} - 3")
    endif()
    math(EXPR era "${y} / 400")
    math(EXPR yoe "${y} - ${era} * 400")
    math(EXPR doe "${yoe} * 365 + ${yoe} / 4 - ${yoe} / 100 + (153 * ${m} + 2) / 5 + ${d} - 1")
    math(EXPR epoch "(${era} * 146097 + ${doe} - 719468) * 86400")
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
  endif()
  string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
  set(ENV{SOURCE_DATE_EPOCH} "${saved_epoch}")
  set(${var} "${date}" PARENT_SCOPE)
endfunction()
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md tallox_releases
  REGEX "^## [0-9]+\\.[0-9]+\\.[0-9]+ \\(")
set(tallox_debian_changelog "")
set(tallox_debian_revision ${CPACK_DEBIAN_PACKAGE_RELEASE})
foreach(tallox_release IN LISTS tallox_releases)
  if(NOT tallox_release MATCHES "^## ([0-9.]+) \\(([0-9-]+|unreleased)\\)$")
    message(FATAL_ERROR "CHANGELOG.md: '${tallox_release}' is no '## X.Y.Z (YYYY-MM-DD)' heading")
  endif()
  set(tallox_release_version ${CMAKE_MATCH_1})
  tallox_debian_date(${CMAKE_MATCH_2} tallox_release_date)
  string(APPEND tallox_debian_changelog
"${CPACK_PACKAGE_NAME} (${tallox_release_version}-${tallox_debian_revision}) unstable; urgency=medium

  * Tallox ${tallox_release_version}: what it added, changed and fixed is in
    changelog.gz, the upstream changelog.

 -- ${TALLOX_PACKAGE_MAINTAINER}  ${tallox_release_date}

")
  set(tallox_debian_revision 1)
endforeach()
string(REPLACE "." "\\." tallox_version_pattern "${PROJECT_VERSION}")
if(NOT tallox_releases MATCHES "^## ${tallox_version_pattern} ")
  message(FATAL_ERROR "CHANGELOG.md's newest entry is not ${PROJECT_VERSION} (containers/Version.h)")
endif()
string(REGEX REPLACE "\n+$" "\n" tallox_debian_changelog "${tallox_debian_changelog}")
file(WRITE ${tallox_debian_doc}/changelog.Debian "${tallox_debian_changelog}")
set(tallox_debian_docs ${tallox_debian_doc}/copyright)
find_program(TALLOX_GZIP gzip)
if(TALLOX_GZIP)
  foreach(tallox_changelog "${tallox_debian_doc}/changelog.Debian|changelog.Debian.gz"
                           "${PROJECT_SOURCE_DIR}/CHANGELOG.md|changelog.gz")
    string(REGEX REPLACE "\\|.*" "" tallox_from "${tallox_changelog}")
    string(REGEX REPLACE ".*\\|" "${tallox_debian_doc}/" tallox_to "${tallox_changelog}")
    execute_process(COMMAND ${TALLOX_GZIP} -9nc ${tallox_from} OUTPUT_FILE ${tallox_to}
      RESULT_VARIABLE tallox_gzip_result)
    if(NOT tallox_gzip_result EQUAL 0)
      message(FATAL_ERROR "gzip -9n ${tallox_from} failed (${tallox_gzip_result})")
    endif()
    list(APPEND tallox_debian_docs ${tallox_to})
  endforeach()
else()
  message(WARNING "Tallox: no gzip, so the Debian package has no changelogs")
endif()
install(FILES ${tallox_debian_docs}
  DESTINATION ${tallox_debian_docdir} COMPONENT debian EXCLUDE_FROM_ALL)

# Every component but the licence, in one package.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL Unspecified debian)

include(CPack)
