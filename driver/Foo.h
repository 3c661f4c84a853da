// SPDX-License-Identifier: BSL-1.0

#pragma once

#include <cstdint>
#include <ostream>

// Two integers behind accessors; copied member by member.
class Foo {
 public:
  Foo(std::int32_t a, std::int32_t b) noexcept : a_(a), b_(b) {}

  std::int32_t GetA() const noexcept { return a_; }
  std::int32_t GetB() const noexcept { return b_; }

 private:
  std::int32_t a_;
  std::int32_t b_;
};

// Writes "a=A, b=B" and an end of line.
std::ostream& operator<<(std::ostream& out, const Foo& foo);
