// The program's tests run one at a time: the stress test with small counts,
// and every test with each of its allocations made to fail in turn.

#include "driver/Tests.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <iostream>
#include <new>
#include <ostream>
#include <string>

#include "AllocationCounter.h"
#include "CaptureOutput.h"

namespace {

// Replaces the number in each "Time: <digits> ms.\n" of the stress test's
// timing lines by N.
std::string MaskTimes(const std::string& text) {
  static const std::string kBefore = "Time: ";
  static const std::string kAfter = " ms.\n";
  std::string masked;
  std::string::size_type from = 0;
  for (;;) {
    const std::string::size_type at = text.find(kBefore, from);
    if (at == std::string::npos) break;
    std::string::size_type digits = at + kBefore.size();
    std::string::size_type end = digits;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    masked.append(text, from, digits - from);
    if (end > digits && text.compare(end, kAfter.size(), kAfter) == 0) {
      masked += "N";
    } else {
      masked.append(text, digits, end - digits);
    }
    from = end;
  }
  masked.append(text, from, std::string::npos);
  return masked;
}

struct RunResult {
  std::string text;
  long leaked;
};

// Runs `test` with its output captured, and counts the blocks it left
// allocated. `failAt` > 0 makes that allocation of the run fail; whether it
// did is then allocation_counter::Failed().
RunResult RunCaptured(const std::function<void()>& test, long failAt = 0) {
  CaptureOutput capture;
  const long before = allocation_counter::Live();
  if (failAt > 0) allocation_counter::FailNth(failAt);
  test();
  allocation_counter::Disarm();
  const long leaked = allocation_counter::Live() - before;
  EXPECT_FALSE(capture.Overflowed());
  EXPECT_TRUE(std::cout.good());
  return {capture.Text(), leaked};
}

TEST(StressTest, MaskReplacesOnlyTimingNumbers) {
  EXPECT_EQ(MaskTimes("a Time: 12 ms.\nTime: 0 ms.\n"), "a Time: N ms.\nTime: N ms.\n");
  EXPECT_EQ(MaskTimes("Time: -3 ms.\nTime: 4 s\nTime: ms.\n"),
            "Time: -3 ms.\nTime: 4 s\nTime: ms.\n");
}

TEST(StressTest, SmallCountPrintsTheFiveTimingLines) {
  const RunResult run = RunCaptured([] { TestStress(3); });
  EXPECT_EQ(run.leaked, 0);
  EXPECT_EQ(MaskTimes(run.text),
            "\n========== TestStress ==========\n"
            "Adding 3 items to list... Time: N ms.\n"
            "Making a copy of the list (assignment)... Time: N ms.\n"
            "Deleting list... Time: N ms.\n"
            "Deleting copy... Time: N ms.\n"
            "Release mode Time: N ms.\n");
}

TEST(StressTest, ZeroItemsAssignsAnEmptyList) {
  const RunResult run = RunCaptured([] { TestStress(0); });
  EXPECT_EQ(run.leaked, 0);
  EXPECT_EQ(MaskTimes(run.text),
            "\n========== TestStress ==========\n"
            "Adding 0 items to list... Time: N ms.\n"
            "Making a copy of the list (assignment)... Time: N ms.\n"
            "Deleting list... Time: N ms.\n"
            "Deleting copy... Time: N ms.\n"
            "Release mode Time: N ms.\n");
}

TEST(StressTest, TimingsAreNonNegative) {
  const RunResult run = RunCaptured([] { TestStress(2); });
  EXPECT_EQ(run.text.find("Time: -"), std::string::npos) << run.text;
}

struct ProgramTest {
  const char* name;
  bool formB;
  void (*run)();
};

void PrintTo(const ProgramTest& test, std::ostream* out) { *out << test.name; }

void SmallStress() { TestStress(3); }

const ProgramTest kProgramTests[] = {
    {"TestPushPop1", false, TestPushPop1},
    {"TestPushPop2", false, TestPushPop2},
    {"TestCopy", false, TestCopy},
    {"TestAssign1", false, TestAssign1},
    {"TestAssign2", false, TestAssign2},
    {"TestFoo1", false, TestFoo1},
    {"TestFoo2", false, TestFoo2},
    {"TestCursor1", false, TestCursor1},
    {"TestCursor2", false, TestCursor2},
    {"TestCursor3", true, TestCursor3},
    {"TestCursor4", true, TestCursor4},
    {"TestIndex1", true, TestIndex1},
    {"TestIndex2", true, TestIndex2},
    {"TestIndex3", true, TestIndex3},
    {"TestPerson1", false, TestPerson1},
    {"TestPerson2", false, TestPerson2},
    {"TestInsert1", false, TestInsert1},
    {"TestInsert2", false, TestInsert2},
    {"TestRemove1", false, TestRemove1},
    {"TestRemove2", false, TestRemove2},
    {"TestEH", true, TestEH},
    {"TestStress", false, SmallStress},
};

class AllocationFailureTest : public testing::TestWithParam<ProgramTest> {};

// Fails the first allocation of a run, then the second, and so on, until a
// run needs fewer allocations than the one that would fail. Each failing run
// must write what the normal run writes up to the failure, then the report
// of the test's form, and must leave nothing allocated.
TEST_P(AllocationFailureTest, EachFailureIsReportedByTheTestsFormWithoutLeaks) {
  const ProgramTest& test = GetParam();
  const std::string banner = std::string("\n========== ") + test.name + " ==========\n";
  const std::string report = test.formB ? std::string("***** Caught std::exception in ") +
                                              test.name + ": " + std::bad_alloc().what() + "\n"
                                        : std::string("***** No memory in ") + test.name + "\n";

  const RunResult normal = RunCaptured(test.run);
  ASSERT_EQ(normal.leaked, 0);
  const std::string expected = MaskTimes(normal.text);
  ASSERT_EQ(expected.compare(0, banner.size(), banner), 0) << expected;

  long failures = 0;
  for (long failAt = 1;; ++failAt) {
    SCOPED_TRACE("allocation " + std::to_string(failAt));
    const RunResult run = RunCaptured(test.run, failAt);
    ASSERT_EQ(run.leaked, 0);
    if (!allocation_counter::Failed()) {
      EXPECT_EQ(MaskTimes(run.text), expected);
      break;
    }
    ++failures;
    const std::string text = MaskTimes(run.text);
    ASSERT_GE(text.size(), banner.size() + report.size()) << text;
    const std::string before = text.substr(0, text.size() - report.size());
    EXPECT_EQ(text.substr(before.size()), report) << text;
    EXPECT_EQ(expected.compare(0, before.size(), before), 0)
        << "the output before the report is not the start of the normal output:\n"
        << text;
  }
  EXPECT_GT(failures, 0) << test.name << " allocates nothing";
}

INSTANTIATE_TEST_SUITE_P(ProgramTests, AllocationFailureTest, testing::ValuesIn(kProgramTests),
                         [](const testing::TestParamInfo<ProgramTest>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
