#!/usr/bin/env bash
# SPDX-License-Identifier: BSL-1.0

# Sourced by the callgrind scripts: the checks and the build they share.

# require_tools SCRIPT PACKAGES TOOL...: stops SCRIPT unless every TOOL is on
# the PATH, naming the Debian PACKAGES that bring them.
require_tools() {
  local script=$1 packages=$2 tool
  shift 2
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "$script: $tool is missing (apt-get install $packages)" >&2
      exit 2
    fi
  done
}

# build_release_target SCRIPT BUILD_DIR TARGET: configures BUILD_DIR with the
# release preset if it has no build yet, refuses any other build type, and
# builds TARGET there.
build_release_target() {
  local script=$1 build=$2 target=$3
  if [[ ! -f $build/CMakeCache.txt ]]; then
    cmake --preset release -B "$build" >/dev/null
  fi
  if ! grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$build/CMakeCache.txt"; then
    echo "$script: $build is not a Release build" >&2
    exit 2
  fi
  cmake --build "$build" --target "$target" >/dev/null
}
