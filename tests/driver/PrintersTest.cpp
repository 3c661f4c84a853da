// SPDX-License-Identifier: BSL-1.0

// The list printers: what each writes, and what each does to the caller's
// cursor.

#include "driver/Printers.h"

#include <gtest/gtest.h>

#include <string>

#include "StdoutCapture.h"
#include "containers/CursorList.h"
#include "containers/List.h"
#include "driver/Foo.h"
#include "driver/Person.h"
#include "driver/Rosters.h"

namespace {

using Tallox::CursorList;
using Tallox::List;

// An empty list yields no output at all, not even the newline that the cursor printers write.
// Otherwise two spaces follow each item, the last included, so -3 and 40 give "-3  40  " and then
// the newline.
TEST(PrintersTest, DumpListWritesNothingForAnEmptyList) {
  TalloxTest::StdoutCapture capture;
  List<int> list;
  DumpList(list);
  EXPECT_EQ(capture.Text(), "");
  list.push_back(-3);
  list.push_back(40);
  DumpList(list);
  EXPECT_EQ(capture.Text(), "-3  40  \n");
}

// Every cursor printer writes an empty line for an empty list.
TEST(PrintersTest, EmptyListsPrintAnEmptyLine) {
  TalloxTest::StdoutCapture capture;
  // The lists are const, so each printer must accept a const list, even PrintList, which moves the
  // cursor.
  const CursorList<int> numbers;
  const CursorList<Foo> foos;
  const CursorList<const Person*> people;
  PrintList(numbers);
  DisplayList(numbers);
  PrintItems(foos);
  PrintPointees(people);
  EXPECT_EQ(capture.Text(), "\n\n\n\n");
}

TEST(PrintersTest, PrintListLeavesTheCursorOnTheLastItem) {
  TalloxTest::StdoutCapture capture;
  CursorList<int> list{1, 2, 3, 4, 5};
  list.Reset();
  // Puts the cursor on 1 before the call; the output still starts at 1, which shows that PrintList
  // restarts from the front instead of continuing from the cursor.
  list.Next();
  PrintList(list);
  EXPECT_EQ(capture.Text(), "1  2  3  4  5  \n");
  EXPECT_EQ(list.Get(), 5);
  EXPECT_FALSE(list.Next());
}

TEST(PrintersTest, DisplayListLeavesTheCallersCursorAlone) {
  TalloxTest::StdoutCapture capture;
  CursorList<int> list{10, 20, 30, 40, 50};
  list.Reset();
  // Reset leaves the cursor before the first item, so three steps reach 30.
  for (int step = 0; step < 3; ++step) list.Next();
  DisplayList(list);
  EXPECT_EQ(capture.Text(), "10  20  30  40  50  \n");
  EXPECT_EQ(list.Get(), 30);
  // Insert places 35 right after the cursor's item and leaves the cursor on 30, so the next step
  // finds 35. A cursor moved by DisplayList would put it elsewhere.
  list.Insert(35);
  ASSERT_TRUE(list.Next());
  EXPECT_EQ(list.Get(), 35);
  DisplayList(list);
  EXPECT_EQ(capture.Text(), "10  20  30  40  50  \n10  20  30  35  40  50  \n");
}

// PrintItems resets before it walks, so a list whose cursor was left
// unusable by pop_front still prints from its front.
TEST(PrintersTest, PrintItemsWalksFromTheFrontAfterPopFront) {
  TalloxTest::StdoutCapture capture;
  CursorList<Foo> list;
  list.push_back(Foo(1, 2));
  list.push_back(Foo(3, 4));
  list.push_back(Foo(5, 6));
  PrintItems(list);
  list.pop_front();
  PrintItems(list);
  // Each record ends its own line, so the newline that closes a list shows up as an empty line.
  EXPECT_EQ(capture.Text(), "a=1, b=2\na=3, b=4\na=5, b=6\n\na=3, b=4\na=5, b=6\n\n");
}

TEST(PrintersTest, PrintPointeesWritesThePointedToRecords) {
  TalloxTest::StdoutCapture capture;
  CursorList<const Person*> list;
  // Row 4 goes in before row 0, so the expected text follows the list's order and not the
  // roster's.
  list.push_back(&kPersonRoster[4]);
  list.push_back(&kPersonRoster.front());
  PrintPointees(list);
  EXPECT_EQ(capture.Text(),
            "Wendrik, Okko: salary=40000, years=1\n"
            "Morlaw, Ozrel: salary=80000, years=10\n"
            "\n");
}

}  // namespace
