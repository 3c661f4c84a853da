# SPDX-License-Identifier: BSL-1.0

# The version's one home is containers/Version.h, whose lines
#
#   #define TALLOX_VERSION_MAJOR 1
#   #define TALLOX_VERSION_MINOR 1
#   #define TALLOX_VERSION_PATCH 0
#
# give the project's version, and through it the CMake package's version
# file, tallox.pc and the Debian package. meson.build reads the same lines.

# tallox_read_version(HEADER VAR): sets VAR to MAJOR.MINOR.PATCH as HEADER
# defines them; stops unless each is defined once, as a number. A change to
# HEADER configures the build again.
function(tallox_read_version header var)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
  file(STRINGS ${header} lines REGEX "^#define TALLOX_VERSION_[A-Z]+ ")
  set(parts "")
  foreach(part MAJOR MINOR PATCH)
    set(found "")
    foreach(line IN LISTS lines)
      if(line MATCHES "^#define TALLOX_VERSION_${part} +([0-9]+)$")
        list(APPEND found ${CMAKE_MATCH_1})
      endif()
    endforeach()
    list(LENGTH found count)
    if(NOT count EQUAL 1)
      message(FATAL_ERROR "${header} defines TALLOX_VERSION_${part} as a number ${count} times, "
                          "not once")
    endif()
    list(APPEND parts ${found})
  endforeach()
  list(JOIN parts . version)
  set(${var} ${version} PARENT_SCOPE)
endfunction()
