// SPDX-License-Identifier: BSL-1.0

// The records' text forms, Person's bounded name copy, DynamicPerson's
// ownership of its names, and the two rosters.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>
#include <sstream>
#include <string>

#include "AllocationHarness.h"
#include "FlushCounter.h"
#include "driver/DynamicPerson.h"
#include "driver/Foo.h"
#include "driver/Person.h"
#include "driver/Rosters.h"

namespace {

template <class T>
std::string TextOf(const T& value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

TEST(RecordsTest, TextFormsOfRosterRowsAndFoo) {
  EXPECT_EQ(TextOf(kPersonRoster[0]), "Morlaw, Ozrel: salary=80000, years=10\n");
  EXPECT_EQ(TextOf(kPersonRoster[4]), "Wendrik, Okko: salary=40000, years=1\n");
  EXPECT_EQ(TextOf(kDynamicRoster[4]), "Wendrik, Okko: salary=40000, years=1\n");
  // Six significant digits still show 250000 as a whole number.
  EXPECT_EQ(TextOf(kPersonRoster[8]), "Plim-Arrow, Wulfo: salary=250000, years=22\n");
  EXPECT_EQ(TextOf(kDynamicRoster[8]), "Plim-Arrow, Wulfo: salary=250000, years=22\n");
  EXPECT_EQ(TextOf(Foo(5, 6)), "a=5, b=6\n");
  EXPECT_EQ(TextOf(Foo(-1, 0)), "a=-1, b=0\n");
}

// The text forms end their line with std::endl, which flushes.
TEST(RecordsTest, TextFormsFlushTheStream) {
  TalloxTest::FlushCounter buffer;
  std::ostream out(&buffer);
  out << kPersonRoster[1] << kDynamicRoster[1] << Foo(1, 2);
  EXPECT_EQ(buffer.flushes, 3);
}

// Row by row the same people, and the seventeenth, Kestrovi, is the last of
// both.
TEST(RecordsTest, BothRostersHoldTheSameSeventeenRows) {
  for (int row = 0; row < kRosterSize; ++row) {
    EXPECT_EQ(TextOf(kPersonRoster[row]), TextOf(kDynamicRoster[row])) << "row " << row;
  }
  EXPECT_EQ(TextOf(kPersonRoster.back()), "Kestrovi, Hapsel: salary=15000, years=7\n");
  EXPECT_EQ(TextOf(kDynamicRoster.back()), "Kestrovi, Hapsel: salary=15000, years=7\n");
}

TEST(RecordsTest, PersonCutsLongNamesToFit) {
  const std::string fits(Person::kMaxNameLength, 'x');  // 49 characters
  const std::string too_long(Person::kNameCapacity + 30, 'y');
  const Person exact(fits.c_str(), "G", 1, 2);
  const Person cut("L", too_long.c_str(), 1, 2);
  EXPECT_EQ(std::string(exact.GetLastName()), fits);
  EXPECT_EQ(std::string(cut.GetFirstName()), std::string(Person::kMaxNameLength, 'y'));
  EXPECT_EQ(std::string(cut.GetLastName()), "L");
  EXPECT_EQ(cut.GetYears(), 2);
}

// A Person holds its own copies of the names it was given, and so does a
// copy of it: neither reads through the caller's texts or the original.
TEST(RecordsTest, PersonCopyIsMemberwise) {
  std::string last = "Last";
  std::string first = "First";
  auto original = std::make_unique<Person>(last.c_str(), first.c_str(), 1234.5f, 7);
  last.assign("XXXX");
  first.assign("YYYYY");
  const Person copy(*original);
  original.reset();
  EXPECT_EQ(TextOf(copy), "Last, First: salary=1234.5, years=7\n");
}

TEST(RecordsTest, DynamicPersonCopyOwnsItsNames) {
  auto source = std::make_unique<DynamicPerson>("Pellum", "Ebbly", 50000, 4);
  const DynamicPerson copy(*source);
  EXPECT_NE(copy.GetLastName(), source->GetLastName());
  EXPECT_NE(copy.GetFirstName(), source->GetFirstName());
  source.reset();
  EXPECT_EQ(TextOf(copy), "Pellum, Ebbly: salary=50000, years=4\n");
}

TEST(RecordsTest, DynamicPersonArraysAreExactlyTheTextPlusTerminator) {
  const long before = TalloxTest::LiveAllocations();
  {
    const DynamicPerson person("Kalverton", "Yulk", 1, 1);
    EXPECT_EQ(TalloxTest::LiveAllocations() - before, 2);
    EXPECT_STREQ(person.GetLastName(), "Kalverton");
    EXPECT_STREQ(person.GetFirstName(), "Yulk");
    const DynamicPerson empty("", "", 0, 0);
    EXPECT_STREQ(empty.GetLastName(), "");
  }
  EXPECT_EQ(TalloxTest::LiveAllocations(), before);
}

// Whichever name allocation fails, construction and copying throw
// std::bad_alloc and leave nothing allocated.
TEST(RecordsTest, DynamicPersonFreesWhatItHadWhenAnAllocationFails) {
  const DynamicPerson source("Trefolk", "Drusk", 90000, 12);
  TalloxTest::FailureCountdown& failure = TalloxTest::AllocationFailure();
  for (long failing : {1, 2}) {
    SCOPED_TRACE(failing);
    const long before = TalloxTest::LiveAllocations();

    failure.Arm(failing);
    EXPECT_THROW(DynamicPerson("Trefolk", "Drusk", 90000, 12), std::bad_alloc);
    EXPECT_TRUE(failure.Fired());
    EXPECT_EQ(TalloxTest::LiveAllocations(), before);

    failure.Arm(failing);
    EXPECT_THROW(DynamicPerson{source}, std::bad_alloc);
    EXPECT_TRUE(failure.Fired());
    EXPECT_EQ(TalloxTest::LiveAllocations(), before);
  }
  EXPECT_STREQ(source.GetLastName(), "Trefolk");
}

}  // namespace
