// SPDX-License-Identifier: BSL-1.0

#pragma once

// The library's version, for #if tests; every list header includes this one.
//
//   #if TALLOX_VERSION >= 10100  // Tallox 1.1.0 or later
//
// These three lines are the one place that states the version: CMake and
// Meson read them (one #define a line, the number alone after the name), and
// the CMake package, tallox.pc and the Debian package take it from there. A
// release changes them and adds its entry to CHANGELOG.md.
#define TALLOX_VERSION_MAJOR 1
#define TALLOX_VERSION_MINOR 1
#define TALLOX_VERSION_PATCH 0

// MAJOR * 10000 + MINOR * 100 + PATCH: 10100 for 1.1.0.
#define TALLOX_VERSION \
  (TALLOX_VERSION_MAJOR * 10000 + TALLOX_VERSION_MINOR * 100 + TALLOX_VERSION_PATCH)

#if TALLOX_VERSION_MINOR > 99 || TALLOX_VERSION_PATCH > 99
#error "TALLOX_VERSION holds a minor version and a patch of two digits each"
#endif
