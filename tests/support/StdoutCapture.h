// SPDX-License-Identifier: BSL-1.0

#pragma once

// While alive, sends everything written to std::cout into a fixed buffer.
// Writing never allocates, so a test that counts or fails allocations sees
// only those of the code under test. Text beyond the buffer is dropped and
// marks the capture as overflowed.

#include <cstddef>
#include <iostream>
#include <streambuf>
#include <string>

namespace TalloxTest {

class StdoutCapture : private std::streambuf {
 public:
  StdoutCapture() : saved_(std::cout.rdbuf(this)) {
    std::cout.clear();
    setp(buffer_, buffer_ + kCapacity);
  }
  ~StdoutCapture() override { std::cout.rdbuf(saved_); }

  StdoutCapture(const StdoutCapture&) = delete;
  StdoutCapture& operator=(const StdoutCapture&) = delete;

  // What was written so far. Allocates: call it with no failure armed.
  std::string Text() const { return {pbase(), pptr()}; }
  bool Overflowed() const { return overflowed_; }

 private:
  static constexpr std::size_t kCapacity = 1 << 16;

  int_type overflow(int_type c) override {
    overflowed_ = true;
    return traits_type::not_eof(c);
  }

  // One buffer for all captures: they never overlap.
  static inline char buffer_[kCapacity];
  std::streambuf* saved_;
  bool overflowed_ = false;
};

}  // namespace TalloxTest
