// SPDX-License-Identifier: BSL-1.0

#pragma once

#include <memory>

// The stress test's work, for any list type: a list made on the heap gets
// its records appended, a second list made on the heap is assigned the
// first, then the first list is deleted, then the second. The program times
// each step and writes the times; the benchmarks run the same work on
// std::forward_list beside it.

enum class StressStep { kAppend, kAssign, kDeleteSource, kDeleteCopy };

// `make_list()` returns a std::unique_ptr to a new empty list and
// `append(list)` fills it. Before each step `announce(step)` is called, and
// the step's own work runs inside `run(step, work)`. The second list is made
// after the assignment is announced and before it runs. Both lists are held
// by unique_ptr, so an exception frees them.
template <class MakeList, class Append, class Announce, class Run>
void StressWork(MakeList make_list, Append append, Announce announce, Run run) {
  auto source = make_list();
  announce(StressStep::kAppend);
  run(StressStep::kAppend, [&] { append(*source); });

  announce(StressStep::kAssign);
  auto copy = make_list();
  run(StressStep::kAssign, [&] { *copy = *source; });

  announce(StressStep::kDeleteSource);
  run(StressStep::kDeleteSource, [&] { source.reset(); });

  announce(StressStep::kDeleteCopy);
  run(StressStep::kDeleteCopy, [&] { copy.reset(); });
}
