// SPDX-License-Identifier: BSL-1.0

#include "driver/TestFrame.h"

#include <exception>
#include <iostream>
#include <new>

#include "containers/SubscriptError.h"

namespace {

void ReportUnknown(std::string_view name) {
  std::cout << "***** Something bad happened in " << name << std::endl;
  std::cout << "***** Failed " << name << std::endl;
}

// A SubscriptError has no handler of its own here, so it ends in the two lines of ReportUnknown
// and its index is not shown.
void RunFormA(std::string_view name, const std::function<void()>& body) {
  try {
    // Calling an empty std::function throws std::bad_function_call, which is caught here like an
    // exception from the body.
    body();
  } catch (const std::bad_alloc&) {
    std::cout << "***** No memory in " << name << std::endl;
  } catch (...) {
    ReportUnknown(name);
  }
}

// SubscriptError derives from std::exception, so its handler must come first or the index would
// never be reported. A std::bad_alloc takes the std::exception branch.
void RunFormB(std::string_view name, const std::function<void()>& body) {
  try {
    body();
  } catch (const Tallox::SubscriptError& error) {
    std::cout << "***** Caught SubscriptError in " << name << ": " << error.index() << std::endl;
  } catch (const std::exception& error) {
    std::cout << "***** Caught std::exception in " << name << ": " << error.what() << std::endl;
  } catch (...) {
    ReportUnknown(name);
  }
}

}  // namespace

void RunTest(std::string_view name, ReportForm form, const std::function<void()>& body) {
  std::cout << "\n========== " << name << " ==========\n";
  switch (form) {
    case ReportForm::kA:
      RunFormA(name, body);
      break;
    case ReportForm::kB:
      RunFormB(name, body);
      break;
  }
}
