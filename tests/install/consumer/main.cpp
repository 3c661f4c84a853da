// SPDX-License-Identifier: BSL-1.0

// Uses the installed headers the way a user's program would. Returns nonzero
// when any result is wrong; names the standard library it was built with.

#include <containers/IndexedList.h>

#include <cstdio>
#include <cstring>

#include "containers/CursorList.h"

namespace {

int failures = 0;

void Expect(bool ok, const char* what) {
  if (!ok) {
    std::printf("wrong result: %s\n", what);
    ++failures;
  }
}

}  // namespace

int main() {
  Tallox::IndexedList<int> numbers{10, 20, 30};
  numbers[1] = 25;
  Expect(numbers[0] == 10 && numbers[1] == 25 && numbers[2] == 30, "operator[] reads and writes");
  Expect(numbers.size() == 3 && numbers.validate(), "size and bookkeeping");

  try {
    (void)numbers[3];
    Expect(false, "operator[] past the end throws");
  } catch (const Tallox::SubscriptError& error) {
    Expect(error.index() == 3, "SubscriptError carries the index");
    Expect(std::strcmp(error.what(), "Invalid Index") == 0, "SubscriptError message");
  }

  Tallox::CursorList<int> cursor{1, 3};
  cursor.Reset();
  cursor.Next();
  cursor.Insert(2);
  int sum = 0;
  int count = 0;
  for (cursor.Reset(); cursor.Next(); ++count) sum = sum * 10 + cursor.Get();
  Expect(count == 3 && sum == 123, "CursorList inserts after the cursor");

#if defined(_LIBCPP_VERSION)
  const char* library = "libc++";
#elif defined(__GLIBCXX__)
  const char* library = "libstdc++";
#else
  const char* library = "another standard library";
#endif
  if (failures == 0) std::printf("consumer: all good, with %s\n", library);
  return failures == 0 ? 0 : 1;
}
