// SPDX-License-Identifier: BSL-1.0

// A fuzz target for the lists, for libFuzzer: the input is the source of
// every choice of the program of ListProgram.h, two lists of one type
// checked against their models after every step. Each choice takes one
// byte of the input, in the order the program makes them (which list goes
// first, which operation, whether through a List&, then the operation's
// positions, counts and keys), two for a choice among more than 256. Bytes
// missing at the end read as zero, so every input is a valid program, and
// the program ends with its input.
//
// Each input runs on every list type (List, CursorList, IndexedList) with
// each allocator (std::allocator, and FancyAllocator, whose pointer is a
// class), one after the other. On a mismatch the target prints the list
// type, the step, the operation and both lists, and aborts, which libFuzzer
// reports as a crash.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>

#include "FancyAllocator.h"
#include "ListKinds.h"
#include "ListProgram.h"
#include "containers/IndexedList.h"

namespace {

using TalloxTest::kHasCursor;
using TalloxTest::kHasIndex;
using TalloxTest::ModelCheck::Item;

// The input, read a byte at a time; zeros once it runs out.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) noexcept : data_(data), size_(size) {}
  bool Done() const noexcept { return at_ >= size_; }
  // A number in [0, n); 0 when n is 0.
  std::size_t Below(std::size_t n) noexcept {
    if (n == 0) return 0;
    std::size_t number = Byte();
    if (n > 256) number |= std::size_t{Byte()} << 8U;
    return number % n;
  }
  // A number in [low, high].
  std::size_t Between(std::size_t low, std::size_t high) noexcept {
    return low + Below(high - low + 1);
  }
  bool OneIn(std::size_t n) noexcept { return Below(n) == 0; }
  int Key() noexcept { return static_cast<int>(Below(8)); }

 private:
  unsigned Byte() noexcept { return at_ < size_ ? data_[at_++] : 0U; }

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// The list type's name, for the report of a failure.
template <class L>
std::string ListName() {
  std::string name = kHasIndex<L> ? "IndexedList" : kHasCursor<L> ? "CursorList" : "List";
  if (!std::is_same_v<typename L::allocator_type, std::allocator<Item>>) {
    name += " with FancyAllocator";
  }
  return name;
}

// Prints the report and aborts, so that libFuzzer keeps the input.
struct Abort {
  [[noreturn]] void operator()(const std::string& report) const {
    std::fprintf(stderr, "%s\n", report.c_str());
    std::abort();
  }
};

template <class L>
void RunOn(const std::uint8_t* data, std::size_t size) {
  Input input(data, size);
  TalloxTest::ModelCheck::ListProgram<L, Input, Abort> program(input, Abort(), ListName<L>());
  while (!input.Done() && program.Step()) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RunOn<Tallox::List<Item>>(data, size);
  RunOn<Tallox::CursorList<Item>>(data, size);
  RunOn<Tallox::IndexedList<Item>>(data, size);
  RunOn<Tallox::List<Item, TalloxTest::FancyAllocator<Item>>>(data, size);
  RunOn<Tallox::CursorList<Item, TalloxTest::FancyAllocator<Item>>>(data, size);
  RunOn<Tallox::IndexedList<Item, TalloxTest::FancyAllocator<Item>>>(data, size);
  return 0;
}
