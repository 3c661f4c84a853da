// SPDX-License-Identifier: BSL-1.0

#pragma once

#include <functional>
#include <string_view>

// The frame every test runs in. It writes the test's banner, runs the body,
// and reports an exception that leaves the body in the test's form. No
// exception leaves RunTest. Objects local to the body are destroyed before
// any report line is written, since the body has been left by then.
//
// Form A:
//   std::bad_alloc           "***** No memory in NAME"
//   anything else            "***** Something bad happened in NAME"
//                            "***** Failed NAME"
// Form B:
//   Tallox::SubscriptError   "***** Caught SubscriptError in NAME: INDEX"
//   std::exception           "***** Caught std::exception in NAME: WHAT"
//   anything else            the same two lines as in form A
enum class ReportForm { kA, kB };

void RunTest(std::string_view name, ReportForm form, const std::function<void()>& body);
