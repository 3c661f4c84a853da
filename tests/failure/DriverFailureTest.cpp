// SPDX-License-Identifier: BSL-1.0

// Every allocation-failure point of every test of the list driver.
//
// Each of the 22 tests is run once normally and then once for every
// allocation it makes, with that allocation failing (the stress test with a
// small count). At every point the test must write its banner, then what a
// normal run writes up to that point, then its out-of-memory report and
// nothing more; no exception may leave it; nothing it allocated may be left;
// and the test after it must run exactly as usual.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "AllocationHarness.h"
#include "StdoutCapture.h"
#include "Transcript.h"
#include "driver/sequence/ProgramTest.h"

namespace {

using TalloxTest::Banner;
using TalloxTest::StdoutCapture;

// The program's tests, the stress test with a small count and a clock that
// stands still, so that its figures are the same on every run.
const std::vector<ProgramTest> kTests = ProgramTests(3, [] { return std::int64_t{0}; });

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

struct Outcome {
  std::string output;
  long allocations = 0;  // allocation calls made, failed ones included
  long left = 0;         // blocks still allocated afterwards
  bool escaped = false;  // an exception left the test
  bool fired = false;    // the armed failure happened
  bool overflowed = false;
};

// Runs one test with its output captured, the `fail_at`-th allocation from
// its start failing (none when 0).
Outcome RunFailingAllocation(const ProgramTest& test, long fail_at) {
  Outcome outcome;
  {
    StdoutCapture capture;
    TalloxTest::FailureCountdown& failure = TalloxTest::AllocationFailure();
    const long live = TalloxTest::LiveAllocations();
    const long calls = TalloxTest::AllocationCalls();
    failure.Arm(fail_at);
    try {
      test.Run();
    } catch (...) {
      outcome.escaped = true;
    }
    failure.Disarm();
    outcome.fired = failure.Fired();
    outcome.allocations = TalloxTest::AllocationCalls() - calls;
    outcome.left = TalloxTest::LiveAllocations() - live;
    outcome.overflowed = capture.Overflowed();
    outcome.output = capture.Text();
  }
  return outcome;
}

// Runs one test with its output captured and no allocation failing.
Outcome RunNormally(const ProgramTest& test) { return RunFailingAllocation(test, 0); }

std::string OutOfMemoryReport(const ProgramTest& test) {
  if (test.form == ReportForm::kA) return "***** No memory in " + std::string(test.name) + "\n";
  return "***** Caught std::exception in " + std::string(test.name) + ": " +
         std::bad_alloc().what() + "\n";
}

class DriverFailureTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(DriverFailureTest, ReportsEveryAllocationFailureAndLeavesNothing) {
  const ProgramTest& test = kTests[GetParam()];
  const ProgramTest& next = kTests[(GetParam() + 1) % kTests.size()];
  const std::string banner = Banner(test.name);
  const std::string report = OutOfMemoryReport(test);

  // Twice: the first run of a test may set up things that last, such as
  // the stream's locale data.
  RunNormally(test);
  const Outcome normal = RunNormally(test);
  ASSERT_FALSE(normal.escaped);
  ASSERT_FALSE(normal.overflowed);
  ASSERT_EQ(normal.left, 0) << "a normal run leaves blocks allocated";
  ASSERT_GT(normal.allocations, 0);
  ASSERT_TRUE(StartsWith(normal.output, banner)) << normal.output;
  const std::string normal_body = normal.output.substr(banner.size());
  const std::string next_normal = RunNormally(next).output;

  for (long n = 1; n <= normal.allocations; ++n) {
    SCOPED_TRACE("allocation " + std::to_string(n) + " of " + std::to_string(normal.allocations) +
                 " fails");
    const Outcome failed = RunFailingAllocation(test, n);
    EXPECT_TRUE(failed.fired);
    EXPECT_FALSE(failed.escaped) << "an exception left the test";
    EXPECT_FALSE(failed.overflowed);
    EXPECT_EQ(failed.left, 0) << "blocks left allocated";
    ASSERT_TRUE(StartsWith(failed.output, banner)) << failed.output;
    const std::string body = failed.output.substr(banner.size());
    ASSERT_TRUE(EndsWith(body, report)) << failed.output;
    const std::string before_report = body.substr(0, body.size() - report.size());
    EXPECT_TRUE(StartsWith(normal_body, before_report))
        << "before its report the test wrote what a normal run does not:\n"
        << failed.output;

    const Outcome after = RunNormally(next);
    EXPECT_FALSE(after.escaped);
    EXPECT_EQ(after.left, 0);
    EXPECT_EQ(after.output, next_normal) << "the next test, " << next.name;
    if (HasFailure()) break;
  }
  RecordProperty("failure_points", static_cast<int>(normal.allocations));
}

INSTANTIATE_TEST_SUITE_P(AllTests, DriverFailureTest,
                         ::testing::Range<std::size_t>(0, kTests.size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return std::string(kTests[info.param].name);
                         });

}  // namespace
