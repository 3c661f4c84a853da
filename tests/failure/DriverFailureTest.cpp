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
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "AllocationHarness.h"
#include "StdoutCapture.h"
#include "Transcript.h"
#include "containers/SubscriptError.h"
#include "driver/TestFrame.h"
#include "driver/sequence/ProgramTest.h"

namespace {

using TalloxTest::Banner;
using TalloxTest::MaskTimings;
using TalloxTest::StdoutCapture;

// The program's tests, the stress test with a small count.
const std::vector<ProgramTest> kTests = ProgramTests(3);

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

// Runs one test with its output captured; with fail_at > 0, that allocation
// from the start of the test fails.
Outcome RunCaptured(const ProgramTest& test, long fail_at) {
  Outcome outcome;
  {
    StdoutCapture capture;
    const long live = TalloxTest::LiveAllocations();
    const long calls = TalloxTest::AllocationCalls();
    if (fail_at > 0) TalloxTest::FailAllocation(fail_at);
    try {
      test.Run();
    } catch (...) {
      outcome.escaped = true;
    }
    TalloxTest::DisarmAllocationFailure();
    outcome.fired = fail_at > 0 && TalloxTest::AllocationFailureFired();
    outcome.allocations = TalloxTest::AllocationCalls() - calls;
    outcome.left = TalloxTest::LiveAllocations() - live;
    outcome.overflowed = capture.Overflowed();
    outcome.output = capture.Text();
  }
  return outcome;
}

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
  RunCaptured(test, 0);
  const Outcome normal = RunCaptured(test, 0);
  ASSERT_FALSE(normal.escaped);
  ASSERT_FALSE(normal.overflowed);
  ASSERT_EQ(normal.left, 0) << "a normal run leaves blocks allocated";
  ASSERT_GT(normal.allocations, 0);
  ASSERT_TRUE(StartsWith(normal.output, banner)) << normal.output;
  const std::string normal_body = MaskTimings(normal.output.substr(banner.size()));
  const std::string next_normal = MaskTimings(RunCaptured(next, 0).output);

  for (long n = 1; n <= normal.allocations; ++n) {
    SCOPED_TRACE("allocation " + std::to_string(n) + " of " + std::to_string(normal.allocations) +
                 " fails");
    const Outcome failed = RunCaptured(test, n);
    EXPECT_TRUE(failed.fired);
    EXPECT_FALSE(failed.escaped) << "an exception left the test";
    EXPECT_FALSE(failed.overflowed);
    EXPECT_EQ(failed.left, 0) << "blocks left allocated";
    ASSERT_TRUE(StartsWith(failed.output, banner)) << failed.output;
    const std::string body = MaskTimings(failed.output.substr(banner.size()));
    ASSERT_TRUE(EndsWith(body, report)) << failed.output;
    const std::string before_report = body.substr(0, body.size() - report.size());
    EXPECT_TRUE(StartsWith(normal_body, before_report))
        << "before its report the test wrote what a normal run does not:\n"
        << failed.output;

    const Outcome after = RunCaptured(next, 0);
    EXPECT_FALSE(after.escaped);
    EXPECT_EQ(after.left, 0);
    EXPECT_EQ(MaskTimings(after.output), next_normal) << "the next test, " << next.name;
    if (HasFailure()) break;
  }
  RecordProperty("failure_points", static_cast<int>(normal.allocations));
}

INSTANTIATE_TEST_SUITE_P(AllTests, DriverFailureTest,
                         ::testing::Range<std::size_t>(0, kTests.size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return std::string(kTests[info.param].name);
                         });

// The frame's last clause: an exception of any other kind is reported as
// "something bad" followed by "Failed", in both forms. The body's locals are
// destroyed before the first report line, and the next test runs as usual.
TEST(DriverFrameTest, ReportsAnyOtherExceptionAndGoesOn) {
  struct Local {
    Local() = default;
    Local(const Local&) = delete;
    Local& operator=(const Local&) = delete;
    ~Local() { std::cout << "local destroyed\n"; }
  };
  struct Strange {};
  struct Case {
    const char* what;
    ReportForm form;
    void (*raise)();
  };
  const Case cases[] = {
      {"an int, form A", ReportForm::kA, [] { throw 42; }},
      {"an int, form B", ReportForm::kB, [] { throw 42; }},
      {"a class of its own, form A", ReportForm::kA, [] { throw Strange(); }},
      {"a class of its own, form B", ReportForm::kB, [] { throw Strange(); }},
      {"a standard exception, form A", ReportForm::kA, [] { throw std::runtime_error("odd"); }},
      {"a subscript error, form A", ReportForm::kA,
       [] { throw Tallox::SubscriptError(3, "Invalid Index"); }},
  };
  const std::string next_normal = RunCaptured(kTests[0], 0).output;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ProgramTest odd{"TestOdd", c.form, [&] {
                            Local local;
                            std::cout << "body\n";
                            c.raise();
                          }};
    const Outcome outcome = RunCaptured(odd, 0);
    EXPECT_FALSE(outcome.escaped);
    EXPECT_EQ(outcome.output, Banner("TestOdd") +
                                  "body\nlocal destroyed\n"
                                  "***** Something bad happened in TestOdd\n"
                                  "***** Failed TestOdd\n");
    EXPECT_EQ(RunCaptured(kTests[0], 0).output, next_normal);
  }
}

// Form B's middle clause takes any standard exception, with its text.
TEST(DriverFrameTest, FormBReportsAStandardExceptionWithItsText) {
  const ProgramTest odd{"TestOdd", ReportForm::kB, [] { throw std::runtime_error("odd text"); }};
  const Outcome outcome = RunCaptured(odd, 0);
  EXPECT_FALSE(outcome.escaped);
  EXPECT_EQ(outcome.output,
            Banner("TestOdd") + "***** Caught std::exception in TestOdd: odd text\n");
}

}  // namespace
