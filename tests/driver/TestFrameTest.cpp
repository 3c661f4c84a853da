// SPDX-License-Identifier: BSL-1.0

// The test frame: the banner, and the lines of reporting forms A and B for
// each kind of exception that can leave a test body.

#include "driver/TestFrame.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <new>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "FlushCounter.h"
#include "StdoutCapture.h"
#include "containers/SubscriptError.h"
#include "driver/sequence/ProgramTest.h"

namespace {

struct FrameCase {
  const char* label;
  ReportForm form;
  std::function<void()> body;
  std::string written;  // what the body writes before it ends
  std::string report;   // what the frame writes after it
};

const std::string kBanner = "\n========== TestSample ==========\n";
const std::string kUnknown =
    "***** Something bad happened in TestSample\n***** Failed TestSample\n";
const std::string kBadAllocText = std::bad_alloc().what();

void PrintTo(const FrameCase& c, std::ostream* out) { *out << c.label; }

// A local of the body, which says when it is destroyed.
struct Local {
  Local() = default;
  Local(const Local&) = delete;
  Local& operator=(const Local&) = delete;
  ~Local() { std::cout << "local destroyed\n"; }
};

// What the first of the program's tests writes, run in its frame.
std::string FirstProgramTestText() {
  const ProgramTest first = ProgramTests().front();
  TalloxTest::StdoutCapture capture;
  first.Run();
  return capture.Text();
}

class TestFrameTest : public testing::TestWithParam<FrameCase> {};

// The banner, what the body wrote, its locals destroyed, then the form's
// report; no exception leaves the frame, and the program's next test runs
// as usual.
TEST_P(TestFrameTest, WritesTheBannerThenTheFormsReport) {
  const FrameCase& c = GetParam();
  const std::string next_normal = FirstProgramTestText();
  {
    TalloxTest::StdoutCapture capture;
    EXPECT_NO_THROW(RunTest("TestSample", c.form, [&c] {
      const Local local;
      c.body();
    }));
    EXPECT_EQ(capture.Text(), kBanner + c.written + "local destroyed\n" + c.report);
  }
  EXPECT_EQ(FirstProgramTestText(), next_normal);
}

// A class of the test's own, which no clause of either form names.
struct Strange {};

INSTANTIATE_TEST_SUITE_P(
    Forms, TestFrameTest,
    testing::Values(
        FrameCase{"A_Completes", ReportForm::kA, [] { std::cout << "body\n"; }, "body\n", ""},
        FrameCase{"A_BadAlloc", ReportForm::kA, [] { throw std::bad_alloc(); }, "",
                  "***** No memory in TestSample\n"},
        FrameCase{"A_Int", ReportForm::kA, [] { throw 42; }, "", kUnknown},
        FrameCase{"A_OwnClass", ReportForm::kA,
                  [] {
                    std::cout << "body\n";
                    throw Strange();
                  },
                  "body\n", kUnknown},
        // Form A has no clause for std::exception: it is "something bad".
        FrameCase{"A_RuntimeError", ReportForm::kA, [] { throw std::runtime_error("boom"); }, "",
                  kUnknown},
        FrameCase{"A_SubscriptError", ReportForm::kA,
                  [] { throw Tallox::SubscriptError(3, "Invalid Index"); }, "", kUnknown},
        FrameCase{"B_Completes", ReportForm::kB, [] {}, "", ""},
        FrameCase{"B_SubscriptError", ReportForm::kB,
                  [] { throw Tallox::SubscriptError(-1, "Invalid Index"); }, "",
                  "***** Caught SubscriptError in TestSample: -1\n"},
        FrameCase{"B_RuntimeError", ReportForm::kB,
                  [] {
                    std::cout << "partial ";
                    throw std::runtime_error("boom");
                  },
                  "partial ", "***** Caught std::exception in TestSample: boom\n"},
        // Out of memory under form B prints the library's own text for it.
        FrameCase{"B_BadAlloc", ReportForm::kB, [] { throw std::bad_alloc(); }, "",
                  "***** Caught std::exception in TestSample: " + kBadAllocText + "\n"},
        FrameCase{"B_Int", ReportForm::kB, [] { throw 42; }, "", kUnknown},
        FrameCase{"B_OwnClass", ReportForm::kB,
                  [] {
                    std::cout << "body\n";
                    throw Strange();
                  },
                  "body\n", kUnknown},
        FrameCase{"B_String", ReportForm::kB, [] { throw std::string("text"); }, "", kUnknown}),
    [](const testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.label); });

// Every report line ends with std::endl, so it reaches the terminal at once.
TEST(TestFrameFlushTest, ReportLinesAreFlushed) {
  TalloxTest::FlushCounter buffer;
  std::streambuf* saved = std::cout.rdbuf(&buffer);
  RunTest("TestSample", ReportForm::kA, [] { throw 1; });
  std::cout.rdbuf(saved);
  EXPECT_EQ(buffer.flushes, 2);
  EXPECT_EQ(buffer.str(), kBanner + kUnknown);
}

}  // namespace
