// SPDX-License-Identifier: BSL-1.0

#pragma once

#include <exception>

namespace Tallox {

// Thrown by IndexedList when a position outside the list is asked for. It
// carries that position and a static message, and owns nothing, so copying
// it cannot throw.
class SubscriptError : public std::exception {
 public:
  SubscriptError(int index, const char* message) noexcept : index_(index), message_(message) {}

  // The position that was asked for.
  int index() const noexcept { return index_; }

  const char* what() const noexcept override { return message_; }

 private:
  int index_;
  const char* message_;
};

}  // namespace Tallox
