// list_driver: runs the list tests and writes their transcript to standard
// output. Takes no arguments.

#include "driver/sequence/Bodies.h"

int main() {
  RunAllTests();
  return 0;
}
