// SPDX-License-Identifier: BSL-1.0

#pragma once

// CountingResource: a memory resource that counts the bytes it has out, over
// the new-delete resource.

#include <cstddef>
#include <memory_resource>

namespace TalloxTest {

class CountingResource : public std::pmr::memory_resource {
 public:
  std::size_t outstanding = 0;

 private:
  void* do_allocate(std::size_t bytes, std::size_t alignment) override {
    outstanding += bytes;
    return std::pmr::new_delete_resource()->allocate(bytes, alignment);
  }
  void do_deallocate(void* p, std::size_t bytes, std::size_t alignment) override {
    outstanding -= bytes;
    std::pmr::new_delete_resource()->deallocate(p, bytes, alignment);
  }
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
    return this == &other;
  }
};

}  // namespace TalloxTest
