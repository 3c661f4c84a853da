// SPDX-License-Identifier: BSL-1.0

// The stress test run on its own with small counts, and the timing mask its
// figures go through. (Every test with each of its allocations failing in
// turn is in the failure tests.)

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <stdexcept>
#include <string>

#include "AllocationHarness.h"
#include "StdoutCapture.h"
#include "TimingMask.h"
#include "Transcript.h"
#include "driver/sequence/ProgramTest.h"

namespace {

using TalloxTest::Banner;
using TalloxTest::MaskTimings;

// The program's stress test, the last of its tests, appending `count`
// records and timing its steps by `clock`.
ProgramTest Stress(int count, Clock clock = ElapsedMilliseconds) {
  return ProgramTests(count, clock).back();
}

struct RunResult {
  std::string text;
  long leaked;
};

// Runs `test` with its output captured, and counts the blocks it left
// allocated.
RunResult RunCountingLeaks(const ProgramTest& test) {
  TalloxTest::StdoutCapture capture;
  const long before = TalloxTest::LiveAllocations();
  test.Run();
  const long leaked = TalloxTest::LiveAllocations() - before;
  EXPECT_FALSE(capture.Overflowed());
  EXPECT_TRUE(std::cout.good());
  return {capture.Text(), leaked};
}

// The mask replaces the figure of a "Time: <integer> ms." that ends a line,
// whatever its sign, and nothing else.
TEST(TimingMaskTest, MasksTheFigureThatEndsALine) {
  EXPECT_EQ(MaskTimings("a Time: 12 ms.\nTime: 0 ms.\n"), "a Time: N ms.\nTime: N ms.\n");
  EXPECT_EQ(MaskTimings("Time: -3 ms.\nTime: 4 s\nTime: ms.\n"),
            "Time: N ms.\nTime: 4 s\nTime: ms.\n");
  EXPECT_EQ(MaskTimings("Time: 5 ms. more\nTime: 6 ms."), "Time: 5 ms. more\nTime: N ms.");
}

// With a small count, and with none (an empty list is assigned), the test
// writes its five timing lines with the count in the first, and leaves
// nothing allocated.
TEST(StressTest, SmallCountsPrintTheFiveTimingLines) {
  for (int count : {3, 0}) {
    SCOPED_TRACE(count);
    const RunResult run = RunCountingLeaks(Stress(count));
    EXPECT_EQ(run.leaked, 0);
    EXPECT_EQ(MaskTimings(run.text), Banner("TestStress") + "Adding " + std::to_string(count) +
                                         " items to list... Time: N ms.\n"
                                         "Making a copy of the list (assignment)... Time: N ms.\n"
                                         "Deleting list... Time: N ms.\n"
                                         "Deleting copy... Time: N ms.\n"
                                         "Release mode Time: N ms.\n");
  }
}

// A clock whose k-th reading (from 0) is k(k+1)/2, so that every interval
// between two readings is one longer than the one before. It notes the
// blocks allocated at each reading.
struct ScriptedClock {
  static constexpr int kMaxReadings = 16;
  static inline int readings = 0;
  static inline long liveAt[kMaxReadings] = {};

  static std::int64_t Read() {
    if (readings == kMaxReadings) throw std::logic_error("too many clock readings");
    liveAt[readings] = TalloxTest::LiveAllocations();
    const std::int64_t k = readings++;
    return k * (k + 1) / 2;
  }
};

// Each figure is the time between the two readings around its own step, the
// total spans all of them, and each step's work lies between its readings:
// an append or a copy makes a node and two name arrays per record, and a
// deletion frees those and the list itself.
TEST(StressTest, EachFigureTimesItsOwnStep) {
  constexpr int kCount = 4;
  const ProgramTest stress = Stress(kCount, ScriptedClock::Read);
  ScriptedClock::readings = 0;
  const RunResult run = RunCountingLeaks(stress);
  EXPECT_EQ(run.leaked, 0);
  // Readings: start, then two per step (0 | 1, 3 | 6, 10 | 15, 21 | 28, 36),
  // then the end (45).
  EXPECT_EQ(run.text, Banner("TestStress") +
                          "Adding 4 items to list... Time: 2 ms.\n"
                          "Making a copy of the list (assignment)... Time: 4 ms.\n"
                          "Deleting list... Time: 6 ms.\n"
                          "Deleting copy... Time: 8 ms.\n"
                          "Release mode Time: 45 ms.\n");
  ASSERT_EQ(ScriptedClock::readings, 10);
  const long* live = ScriptedClock::liveAt;
  EXPECT_EQ(live[2] - live[1], 3 * kCount) << "appending";
  EXPECT_EQ(live[4] - live[3], 3 * kCount) << "the copy";
  EXPECT_EQ(live[6] - live[5], -(3 * kCount + 1)) << "deleting the list";
  EXPECT_EQ(live[8] - live[7], -(3 * kCount + 1)) << "deleting the copy";
}

}  // namespace
