// SPDX-License-Identifier: BSL-1.0

// list_driver: runs the list tests and writes their transcript to standard
// output. Takes no arguments.

#include "driver/sequence/ProgramTest.h"

int main() {
  RunAllTests();
  return 0;
}
