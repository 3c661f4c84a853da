// Times appending, assigning and destroying a large list of records.

#include <cstdint>
#include <iostream>
#include <memory>

#include "containers/CursorList.h"
#include "driver/Clock.h"
#include "driver/DynamicPerson.h"
#include "driver/Rosters.h"
#include "driver/TestFrame.h"
#include "driver/sequence/Bodies.h"

using Tallox::CursorList;

// Every appended item is a deep copy of the same roster row, so each append
// allocates a node and two name arrays. The lists are held by unique_ptr so
// that an exception frees them; on the normal path each is deleted at its
// own timed step.
void TestStress(int count) {
  RunTest("TestStress", ReportForm::kA, [count] {
    const std::int64_t start = ElapsedMilliseconds();
    auto source = std::make_unique<CursorList<DynamicPerson>>();

    std::cout << "Adding " << count << " items to list... ";
    std::int64_t t0 = ElapsedMilliseconds();
    for (int i = 0; i < count; ++i) source->push_back(kDynamicRoster[0]);
    std::int64_t t1 = ElapsedMilliseconds();
    std::cout << "Time: " << t1 - t0 << " ms.\n";

    std::cout << "Making a copy of the list (assignment)... ";
    auto copy = std::make_unique<CursorList<DynamicPerson>>();
    t0 = ElapsedMilliseconds();
    *copy = *source;
    t1 = ElapsedMilliseconds();
    std::cout << "Time: " << t1 - t0 << " ms.\n";

    std::cout << "Deleting list... ";
    t0 = ElapsedMilliseconds();
    source.reset();
    t1 = ElapsedMilliseconds();
    std::cout << "Time: " << t1 - t0 << " ms.\n";

    std::cout << "Deleting copy... ";
    t0 = ElapsedMilliseconds();
    copy.reset();
    t1 = ElapsedMilliseconds();
    std::cout << "Time: " << t1 - t0 << " ms.\n";

    const std::int64_t end = ElapsedMilliseconds();
    std::cout << "Release mode Time: " << end - start << " ms.\n";
  });
}
