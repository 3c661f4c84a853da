// SPDX-License-Identifier: BSL-1.0

#pragma once

// FailureCountdown: makes the n-th event from its arming fail, once, or
// that one and every one after it.
//
// The code that can fail (an allocation function, an allocator, an item's
// copy constructor) calls Tick() at each event and fails when it returns
// true. A test arms the countdown around the operation under test, asks
// Fired() afterwards and disarms it. The countdown can be constant-
// initialized, so a global one is usable by code that runs before main.
//
// The counters are atomics only so that a stray event on another thread
// cannot tear them; the tests themselves run on one thread.

#include <atomic>

namespace TalloxTest {

class FailureCountdown {
 public:
  constexpr FailureCountdown() noexcept = default;
  FailureCountdown(const FailureCountdown&) = delete;
  FailureCountdown& operator=(const FailureCountdown&) = delete;
  ~FailureCountdown() = default;

  // Makes the n-th event from now fail (n >= 1); n <= 0 disarms. Either way
  // Fired() is false until the armed event comes.
  void Arm(long n) noexcept { Start(n, false); }

  // Makes the n-th event from now and every later one fail, until Disarm.
  void ArmFromThenOn(long n) noexcept { Start(n, true); }

  // Cancels the arming: no later event fails. Fired() keeps its value.
  void Disarm() noexcept { left_.store(0, std::memory_order_relaxed); }

  // Counts one event and tells whether it is the armed one, which must fail.
  bool Tick() noexcept {
    long left = left_.load(std::memory_order_relaxed);
    while (left > 0) {
      const long next = left == 1 && sticky_.load(std::memory_order_relaxed) ? 1 : left - 1;
      if (left_.compare_exchange_weak(left, next, std::memory_order_relaxed)) {
        if (left != 1) return false;
        fired_.store(true, std::memory_order_relaxed);
        return true;
      }
    }
    return false;
  }

  // True when a failure is armed and has not fired yet.
  bool Armed() const noexcept { return left_.load(std::memory_order_relaxed) > 0; }

  // True when the armed failure has fired since the last arming.
  bool Fired() const noexcept { return fired_.load(std::memory_order_relaxed); }

 private:
  void Start(long n, bool sticky) noexcept {
    fired_.store(false, std::memory_order_relaxed);
    sticky_.store(sticky, std::memory_order_relaxed);
    left_.store(n > 0 ? n : 0, std::memory_order_relaxed);
  }

  std::atomic<long> left_{0};
  std::atomic<bool> sticky_{false};
  std::atomic<bool> fired_{false};
};

}  // namespace TalloxTest
