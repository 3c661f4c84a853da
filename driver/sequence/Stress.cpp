// SPDX-License-Identifier: BSL-1.0

// Times appending, assigning and destroying a large list of records.

#include <cstdint>
#include <iostream>
#include <memory>

#include "containers/CursorList.h"
#include "driver/DynamicPerson.h"
#include "driver/Rosters.h"
#include "driver/sequence/Bodies.h"
#include "driver/sequence/StressWork.h"

using Tallox::CursorList;

namespace {

// Ends a line with a time in milliseconds: "Time: T ms.".
void WriteTime(std::int64_t milliseconds) { std::cout << "Time: " << milliseconds << " ms.\n"; }

// Runs `step` between two readings of `clock`, then writes the time it took.
template <class Step>
void TimeStep(Clock clock, Step step) {
  const std::int64_t begin = clock();
  step();
  const std::int64_t end = clock();
  WriteTime(end - begin);
}

}  // namespace

// Every appended item is a deep copy of the same roster row, so each append
// allocates a node and two name arrays.
void Bodies::Stress(int count, Clock clock) {
  const std::int64_t start = clock();
  StressWork([] { return std::make_unique<CursorList<DynamicPerson>>(); },
             [count](CursorList<DynamicPerson>& list) {
               for (int i = 0; i < count; ++i) list.push_back(kDynamicRoster[0]);
             },
             [count](StressStep step) {
               switch (step) {
                 case StressStep::kAppend:
                   std::cout << "Adding " << count << " items to list... ";
                   break;
                 case StressStep::kAssign:
                   std::cout << "Making a copy of the list (assignment)... ";
                   break;
                 case StressStep::kDeleteSource:
                   std::cout << "Deleting list... ";
                   break;
                 case StressStep::kDeleteCopy:
                   std::cout << "Deleting copy... ";
                   break;
               }
             },
             [clock](StressStep /*step*/, auto work) { TimeStep(clock, work); });
  const std::int64_t end = clock();
  std::cout << "Release mode ";
  WriteTime(end - start);
}
