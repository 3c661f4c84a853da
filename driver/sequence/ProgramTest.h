// SPDX-License-Identifier: BSL-1.0

#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "driver/Clock.h"
#include "driver/TestFrame.h"

// One of the program's tests: the name its banner and reports show, the
// form its frame reports in, and its body.
struct ProgramTest {
  std::string_view name;
  ReportForm form;
  std::function<void()> body;

  // Runs the body in the test's frame: banner, body, report.
  void Run() const { RunTest(name, form, body); }
};

// How many records the program's stress test appends.
inline constexpr int kStressCount = 1000000;

// The program's 22 tests, in the program's order. The last, the stress
// test, appends `stress_count` records and times its steps by `clock`.
std::vector<ProgramTest> ProgramTests(int stress_count = kStressCount,
                                      Clock clock = ElapsedMilliseconds);

// Runs every test of ProgramTests(), in order.
void RunAllTests();
