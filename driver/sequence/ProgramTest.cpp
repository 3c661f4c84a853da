#include "driver/sequence/Bodies.h"

namespace {

constexpr int kStressCount = 1000000;

}  // namespace

void RunAllTests() {
  TestPushPop1();
  TestPushPop2();
  TestCopy();
  TestAssign1();
  TestAssign2();
  TestFoo1();
  TestFoo2();
  TestCursor1();
  TestCursor2();
  TestCursor3();
  TestCursor4();
  TestIndex1();
  TestIndex2();
  TestIndex3();
  TestPerson1();
  TestPerson2();
  TestInsert1();
  TestInsert2();
  TestRemove1();
  TestRemove2();
  TestEH();
  TestStress(kStressCount);
}
