// Times appending, assigning and destroying a large list of records.

#include <cstdint>
#include <iostream>
#include <memory>

#include "containers/CursorList.h"
#include "driver/DynamicPerson.h"
#include "driver/Rosters.h"
#include "driver/sequence/Bodies.h"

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
// allocates a node and two name arrays. The lists are held by unique_ptr so
// that an exception frees them; on the normal path each is deleted at its
// own timed step.
void Bodies::Stress(int count, Clock clock) {
  const std::int64_t start = clock();
  auto source = std::make_unique<CursorList<DynamicPerson>>();

  std::cout << "Adding " << count << " items to list... ";
  TimeStep(clock, [&] {
    for (int i = 0; i < count; ++i) source->push_back(kDynamicRoster[0]);
  });

  std::cout << "Making a copy of the list (assignment)... ";
  auto copy = std::make_unique<CursorList<DynamicPerson>>();
  TimeStep(clock, [&] { *copy = *source; });

  std::cout << "Deleting list... ";
  TimeStep(clock, [&] { source.reset(); });

  std::cout << "Deleting copy... ";
  TimeStep(clock, [&] { copy.reset(); });

  const std::int64_t end = clock();
  std::cout << "Release mode ";
  WriteTime(end - start);
}
