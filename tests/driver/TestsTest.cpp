// The stress test run on its own with small counts. (Every test with each of
// its allocations failing in turn is in the failure tests.)

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <ostream>
#include <string>

#include "AllocationHarness.h"
#include "StdoutCapture.h"
#include "Transcript.h"
#include "driver/sequence/ProgramTest.h"

namespace {

using TalloxTest::MaskTimings;

// The program's stress test, the last of its tests, appending `count`
// records.
ProgramTest StressTest(int count) { return ProgramTests(count).back(); }

struct RunResult {
  std::string text;
  long leaked;
};

// Runs `test` with its output captured, and counts the blocks it left
// allocated.
RunResult RunCaptured(const std::function<void()>& test) {
  TalloxTest::StdoutCapture capture;
  const long before = TalloxTest::LiveAllocations();
  test();
  const long leaked = TalloxTest::LiveAllocations() - before;
  EXPECT_FALSE(capture.Overflowed());
  EXPECT_TRUE(std::cout.good());
  return {capture.Text(), leaked};
}

TEST(StressTest, MaskReplacesOnlyTimingNumbers) {
  EXPECT_EQ(MaskTimings("a Time: 12 ms.\nTime: 0 ms.\n"), "a Time: N ms.\nTime: N ms.\n");
  EXPECT_EQ(MaskTimings("Time: -3 ms.\nTime: 4 s\nTime: ms.\n"),
            "Time: -3 ms.\nTime: 4 s\nTime: ms.\n");
}

// With a small count, and with none (an empty list is assigned), the test
// writes its five timing lines with the count in the first, and leaves
// nothing allocated.
TEST(StressTest, SmallCountsPrintTheFiveTimingLines) {
  for (int count : {3, 0}) {
    SCOPED_TRACE(count);
    const ProgramTest stress = StressTest(count);
    const RunResult run = RunCaptured([&stress] { stress.Run(); });
    EXPECT_EQ(run.leaked, 0);
    EXPECT_EQ(MaskTimings(run.text),
              "\n========== TestStress ==========\n"
              "Adding " +
                  std::to_string(count) +
                  " items to list... Time: N ms.\n"
                  "Making a copy of the list (assignment)... Time: N ms.\n"
                  "Deleting list... Time: N ms.\n"
                  "Deleting copy... Time: N ms.\n"
                  "Release mode Time: N ms.\n");
  }
}

TEST(StressTest, TimingsAreNonNegative) {
  const ProgramTest stress = StressTest(2);
  const RunResult run = RunCaptured([&stress] { stress.Run(); });
  EXPECT_EQ(run.text.find("Time: -"), std::string::npos) << run.text;
}

}  // namespace
