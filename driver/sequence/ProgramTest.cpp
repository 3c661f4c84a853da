// SPDX-License-Identifier: BSL-1.0

#include "driver/sequence/ProgramTest.h"

#include "driver/sequence/Bodies.h"

// Builds the table of tests the program runs and runs them in table order. ProgramTests pairs a
// name with a report form and a body; RunAllTests walks the returned vector and calls Run on each
// entry, which passes all three to RunTest. The bodies that take no arguments are stored as they
// are, while the stress test needs a count and a clock, so a lambda holds both by value and stays
// callable after ProgramTests returns.
std::vector<ProgramTest> ProgramTests(int stress_count, Clock clock) {
  return {
      {"TestPushPop1", ReportForm::kA, Bodies::PushPop1},
      {"TestPushPop2", ReportForm::kA, Bodies::PushPop2},
      {"TestCopy", ReportForm::kA, Bodies::Copy},
      {"TestAssign1", ReportForm::kA, Bodies::Assign1},
      {"TestAssign2", ReportForm::kA, Bodies::Assign2},
      {"TestFoo1", ReportForm::kA, Bodies::Foo1},
      {"TestFoo2", ReportForm::kA, Bodies::Foo2},
      {"TestCursor1", ReportForm::kA, Bodies::Cursor1},
      {"TestCursor2", ReportForm::kA, Bodies::Cursor2},
      {"TestCursor3", ReportForm::kB, Bodies::Cursor3},
      {"TestCursor4", ReportForm::kB, Bodies::Cursor4},
      {"TestIndex1", ReportForm::kB, Bodies::Index1},
      {"TestIndex2", ReportForm::kB, Bodies::Index2},
      {"TestIndex3", ReportForm::kB, Bodies::Index3},
      {"TestPerson1", ReportForm::kA, Bodies::Person1},
      {"TestPerson2", ReportForm::kA, Bodies::Person2},
      {"TestInsert1", ReportForm::kA, Bodies::Insert1},
      {"TestInsert2", ReportForm::kA, Bodies::Insert2},
      {"TestRemove1", ReportForm::kA, Bodies::Remove1},
      {"TestRemove2", ReportForm::kA, Bodies::Remove2},
      {"TestEH", ReportForm::kB, Bodies::EH},
      {"TestStress", ReportForm::kA,
       [stress_count, clock] { Bodies::Stress(stress_count, clock); }},
  };
}

void RunAllTests() {
  // Called without arguments, so the stress test appends kStressCount records. The loop keeps the
  // returned vector alive until the last test has run.
  for (const ProgramTest& test : ProgramTests()) test.Run();
}
