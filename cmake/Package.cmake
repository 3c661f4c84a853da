# SPDX-License-Identifier: BSL-1.0

# The Debian package of the library, made by CPack from the install rules:
# libtallox-dev, architecture-independent, with the headers, the CMake
# package files, tallox.pc and the debugger printers under /usr.
#
#   cmake --workflow --preset package    (build/package/libtallox-dev_*_all.deb)
#
# Headers only, so nothing is linked and no shared library dependency is
# computed; the one dependency is a C++ compiler.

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

include(CPack)
