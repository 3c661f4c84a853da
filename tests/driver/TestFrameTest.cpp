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

namespace {

struct FrameCase {
  const char* label;
  ReportForm form;
  std::function<void()> body;
  std::string expected;  // everything written after the banner
};

const std::string kBanner = "\n========== TestSample ==========\n";
const std::string kUnknown =
    "***** Something bad happened in TestSample\n***** Failed TestSample\n";

void PrintTo(const FrameCase& c, std::ostream* out) { *out << c.label; }

class TestFrameTest : public testing::TestWithParam<FrameCase> {};

TEST_P(TestFrameTest, WritesTheBannerThenTheFormsReport) {
  const FrameCase& c = GetParam();
  TalloxTest::StdoutCapture capture;
  EXPECT_NO_THROW(RunTest("TestSample", c.form, c.body));
  EXPECT_EQ(capture.Text(), kBanner + c.expected);
}

const std::string kBadAllocText = std::bad_alloc().what();

INSTANTIATE_TEST_SUITE_P(
    Forms, TestFrameTest,
    testing::Values(
        FrameCase{"A_Completes", ReportForm::kA, [] { std::cout << "body\n"; }, "body\n"},
        FrameCase{"A_BadAlloc", ReportForm::kA, [] { throw std::bad_alloc(); },
                  "***** No memory in TestSample\n"},
        FrameCase{"A_Int", ReportForm::kA, [] { throw 42; }, kUnknown},
        // Form A has no clause for std::exception: it is "something bad".
        FrameCase{"A_RuntimeError", ReportForm::kA, [] { throw std::runtime_error("boom"); },
                  kUnknown},
        FrameCase{"A_SubscriptError", ReportForm::kA,
                  [] { throw Tallox::SubscriptError(3, "Invalid Index"); }, kUnknown},
        FrameCase{"B_Completes", ReportForm::kB, [] {}, ""},
        FrameCase{"B_SubscriptError", ReportForm::kB,
                  [] { throw Tallox::SubscriptError(-1, "Invalid Index"); },
                  "***** Caught SubscriptError in TestSample: -1\n"},
        FrameCase{"B_RuntimeError", ReportForm::kB,
                  [] {
                    std::cout << "partial ";
                    throw std::runtime_error("boom");
                  },
                  "partial ***** Caught std::exception in TestSample: boom\n"},
        // Out of memory under form B prints the library's own text for it.
        FrameCase{"B_BadAlloc", ReportForm::kB, [] { throw std::bad_alloc(); },
                  "***** Caught std::exception in TestSample: " + kBadAllocText + "\n"},
        FrameCase{"B_Int", ReportForm::kB, [] { throw 42; }, kUnknown},
        FrameCase{"B_String", ReportForm::kB, [] { throw std::string("text"); }, kUnknown}),
    [](const testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.label); });

// The body's locals are gone before the report is written.
TEST(TestFrameOrderTest, LocalsAreDestroyedBeforeTheReport) {
  struct Noisy {
    Noisy() = default;
    Noisy(const Noisy&) = delete;
    Noisy& operator=(const Noisy&) = delete;
    ~Noisy() { std::cout << "destroyed\n"; }
  };
  const std::string expected = kBanner + "destroyed\n" + kUnknown;
  for (ReportForm form : {ReportForm::kA, ReportForm::kB}) {
    TalloxTest::StdoutCapture capture;
    RunTest("TestSample", form, [] {
      Noisy local;
      throw 1;
    });
    EXPECT_EQ(capture.Text(), expected);
  }
}

// Every report line ends with std::endl, so it reaches the terminal at once.
TEST(TestFrameOrderTest, ReportLinesAreFlushed) {
  TalloxTest::FlushCounter buffer;
  std::streambuf* saved = std::cout.rdbuf(&buffer);
  RunTest("TestSample", ReportForm::kA, [] { throw 1; });
  std::cout.rdbuf(saved);
  EXPECT_EQ(buffer.flushes, 2);
  EXPECT_EQ(buffer.str(), kBanner + kUnknown);
}

}  // namespace
