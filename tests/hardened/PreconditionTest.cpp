// SPDX-License-Identifier: BSL-1.0

// The checked preconditions, built with TALLOX_HARDENED=1 whatever the build
// type: each misuse stops the program with a message that names it, through
// the default handler, and a program's own handler is called in its place.
// Each case is a death test: the misuse runs in a child process.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "containers/IndexedList.h"

#if !TALLOX_HARDENED || !TALLOX_CHECKS_PRECONDITIONS
#error "the precondition tests need TALLOX_HARDENED=1"
#endif

namespace {

using Ints = Tallox::IndexedList<int>;

// Runs a table of list misuses through two parameterised death tests. Each row's closure commits
// one misuse in a child process, and its message is matched against what the child writes to
// stderr. One test leaves the default handler in place; the other installs ExitQuietly inside the
// child, so the same rows cover both paths. The remaining tests cover a handler that returns, the
// exchange of handlers, and edge calls that must pass the checks.
struct Misuse {
  const char* name;
  std::function<void()> run;
  const char* message;  // a regular expression for the handler's report
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Misuse; without it a failing parameter would print as raw bytes.
void PrintTo(const Misuse& misuse, std::ostream* out) { *out << misuse.name; }

// The lists of each case live in the child process only.
const Misuse kMisuses[] = {
    {"FrontOfEmpty",
     [] {
       Ints list;
       (void)list.front();
     },
     "front\\(\\) of an empty list"},
    {"ConstFrontOfEmpty",
     [] {
       const Tallox::List<int> list;
       (void)list.front();
     },
     "front\\(\\) of an empty list"},
    {"BackOfEmpty",
     [] {
       Tallox::CursorList<int> list;
       (void)list.back();
     },
     "back\\(\\) of an empty list"},
    {"ConstBackOfEmpty",
     [] {
       const Ints list;
       (void)list.back();
     },
     "back\\(\\) of an empty list"},
    {"GetBeforeNext",
     [] {
       // The list holds an item, so the missing Next() is what breaks the rule, not emptiness.
       Ints list{1};
       (void)list.Get();
     },
     R"(Get\(\) with no successful Next\(\) since Reset\(\))"},
    {"GetAfterReset",
     [] {
       Ints list{1, 2};
       // This Next() succeeds and puts the cursor on 1; the Reset() after it is what makes Get() a
       // misuse again.
       list.Next();
       list.Reset();
       (void)list.Get();
     },
     R"(Get\(\) with no successful Next\(\) since Reset\(\))"},
    {"ConstGetAfterFailedNext",
     [] {
       const Ints list;
       // Next() can be called on a const list; with no items it returns false and leaves Get()
       // without a current item.
       list.Next();
       (void)list.Get();
     },
     R"(Get\(\) with no successful Next\(\) since Reset\(\))"},
    {"DereferenceEnd",
     [] {
       Ints list{1};
       (void)*list.end();
     },
     "dereferencing end\\(\\)"},
    {"ArrowOfEnd",
     [] {
       Tallox::List<std::string> list{"a"};
       (void)list.cend()->size();
     },
     "dereferencing end\\(\\)"},
    {"IncrementEnd",
     [] {
       Ints list{1};
       auto it = list.begin();
       // The first increment goes from 1 to end() and is allowed; only the second is the misuse.
       ++it;
       ++it;
     },
     "incrementing end\\(\\)"},
    {"PostIncrementEnd",
     [] {
       const Ints list;
       auto it = list.cend();
       it++;
     },
     "incrementing end\\(\\)"},
    {"InsertAfterEnd",
     [] {
       Ints list{1};
       // The expected report names emplace_after, although the call is insert_after of one item.
       list.insert_after(list.end(), 2);
     },
     "end\\(\\) as the position of emplace_after"},
    {"InsertCopiesAfterEnd",
     [] {
       Ints list{1};
       list.insert_after(list.end(), 2u, 7);
     },
     "end\\(\\) as the position of insert_after"},
    {"InsertRangeAfterEnd",
     [] {
       Ints list{1};
       list.insert_after(list.cend(), {2, 3});
     },
     "end\\(\\) as the position of insert_after"},
#if TALLOX_RANGE_MEMBERS
    {"InsertRangeOfARangeAfterEnd",
     [] {
       Ints list{1};
       const int more[] = {2, 3};
       list.insert_range_after(list.cend(), more);
     },
     "end\\(\\) as the position of insert_range_after"},
#endif
    {"EmplaceAfterEnd",
     [] {
       Ints list;
       list.emplace_after(list.end(), 2);
     },
     "end\\(\\) as the position of emplace_after"},
    {"EraseAfterEnd",
     [] {
       Ints list{1};
       list.erase_after(list.end());
     },
     "end\\(\\) as the position of erase_after"},
    {"EraseAfterTheLast",
     [] {
       Ints list{1, 2};
       // This position is the item 2, valid in itself but with no successor to erase.
       list.erase_after(std::next(list.begin()));
     },
     "erase_after\\(pos\\) with nothing after pos"},
    {"EraseAfterInEmpty",
     [] {
       Ints list;
       // Unlike end(), before_begin() is an accepted position even in an empty list, so the report
       // is about the missing successor.
       list.erase_after(list.before_begin());
     },
     "erase_after\\(pos\\) with nothing after pos"},
    {"EraseRangeFromEnd",
     [] {
       Ints list{1};
       // The range is empty, yet its position is still checked.
       list.erase_after(list.end(), list.end());
     },
     "end\\(\\) as the position of erase_after"},
    {"SpliceListAfterEnd",
     [] {
       Ints list{1};
       Ints other{2};
       list.splice_after(list.end(), other);
     },
     "end\\(\\) as the position of splice_after"},
    {"SpliceItemAfterEnd",
     [] {
       Ints list{1};
       Ints other{2};
       // The iterator names the item before the one to move, so before_begin() selects 2 and only
       // the destination is wrong.
       list.splice_after(list.end(), other, other.before_begin());
     },
     "end\\(\\) as the position of splice_after"},
    {"SpliceNothingAfterIt",
     [] {
       Ints list{1};
       Ints other{2};
       list.splice_after(list.before_begin(), other, other.begin());
     },
     "splice_after\\(pos, other, it\\) with nothing after it"},
    {"SpliceFromEnd",
     [] {
       Ints list{1};
       Ints other{2};
       list.splice_after(list.before_begin(), other, other.end());
     },
     "splice_after\\(pos, other, it\\) with nothing after it"},
    {"SpliceRangeAfterEnd",
     [] {
       Ints list{1};
       Ints other{2, 3};
       list.splice_after(list.end(), other, other.before_begin(), other.end());
     },
     "end\\(\\) as the position of splice_after"},
    {"SpliceRangeFromEnd",
     [] {
       Ints list{1};
       Ints other{2, 3};
       // Here the destination is valid; end() as the first of the range is reported even though
       // the range is empty.
       list.splice_after(list.begin(), other, other.end(), other.end());
     },
     "end\\(\\) as the first of a range to splice_after"},
};

class PreconditionTest : public ::testing::TestWithParam<Misuse> {};

INSTANTIATE_TEST_SUITE_P(Misuses, PreconditionTest, ::testing::ValuesIn(kMisuses),
                         [](const ::testing::TestParamInfo<Misuse>& info) {
                           // The name becomes the last part of the test's name, so each row needs
                           // a unique one made of letters, digits or underscores.
                           return std::string(info.param.name);
                         });

// The default handler writes the place, the broken precondition and the
// condition that was false, then aborts.
TEST_P(PreconditionTest, StopsTheProgramAndSaysWhy) {
  const Misuse& misuse = GetParam();
  EXPECT_DEATH(misuse.run(), std::string("Tallox precondition failed: ") + misuse.message);
}

// A program's own handler is called instead, with the same report.
void ExitQuietly(const Tallox::PreconditionFailure& failure) {
  std::fprintf(stderr, "own handler: %s at %s:%d\n", failure.message, failure.file, failure.line);
  // Exit code 3 tells this ending apart from an abort, which ends the child by a signal. _Exit
  // also skips atexit handlers and static destructors.
  std::_Exit(3);
}

TEST_P(PreconditionTest, CallsTheProgramsOwnHandler) {
  const Misuse& misuse = GetParam();
  // The handler is set inside the statement, so it changes the child only and the parent keeps its
  // own. The pattern's tail also requires the reported file to be a header.
  EXPECT_EXIT(
      {
        Tallox::SetPreconditionHandler(&ExitQuietly);
        misuse.run();
      },
      ::testing::ExitedWithCode(3), std::string("own handler: ") + misuse.message + " at .*\\.h:");
}

// A handler that returns does not let the misuse go on: the program aborts.
void ReturnAnyway(const Tallox::PreconditionFailure& /*failure*/) {
  std::fprintf(stderr, "returning\n");
}

TEST(PreconditionHandlerTest, AHandlerThatReturnsStillStopsTheProgram) {
  EXPECT_DEATH(
      {
        Tallox::SetPreconditionHandler(&ReturnAnyway);
        Ints list;
        (void)list.front();
      },
      "returning");
}

TEST(PreconditionHandlerTest, SettingAHandlerGivesBackThePreviousOne) {
  // This test runs in the parent process, so the handler found here has to be put back at the end.
  const Tallox::PreconditionHandler first = Tallox::SetPreconditionHandler(&ExitQuietly);
  EXPECT_EQ(Tallox::SetPreconditionHandler(nullptr), &ExitQuietly);
  // Expecting `first` back shows that null restored the default handler, which holds while no
  // earlier test has left another one set in this process.
  EXPECT_EQ(Tallox::SetPreconditionHandler(first), first);
}

// The edges that are allowed stay allowed: nothing to remove, an empty
// splice, the last item erased through its predecessor.
TEST(PreconditionHandlerTest, TheEdgesThatAreAllowedPassTheChecks) {
  Ints list{1, 2};
  // Erases 2, the item after 1; the range erase that follows empties the list, so the later calls
  // all meet an empty list.
  list.erase_after(list.begin());
  list.erase_after(list.before_begin(), list.end());
  Ints other;
  list.splice_after(list.before_begin(), other);
  list.splice_after(list.before_begin(), other, other.before_begin(), other.end());
  // With no current item and nothing in the list, Remove() and then pop_front() must do nothing
  // and not stop the program.
  list.Remove();
  list.pop_front();
  EXPECT_TRUE(list.empty());
  EXPECT_FALSE(list.Next());
  EXPECT_TRUE(list.validate());
}

}  // namespace
