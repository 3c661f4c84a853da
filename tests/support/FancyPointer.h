// SPDX-License-Identifier: BSL-1.0

#pragma once

// FancyPointer<T>: the least a class-type allocator pointer may offer.
//
// It wraps a raw pointer and allows only what the allocator requirements
// grant: construction from and comparison with nullptr, contextual
// conversion to bool, dereference and random-access arithmetic for object
// types, implicit conversion to the pointer to const and to the void
// pointers, explicit conversion back from a void pointer, and pointer_to for
// std::pointer_traits. There is no conversion from or to a raw pointer, and
// none between pointers to a derived and a base class, so code that relies
// on either does not compile. Dereferencing a null FancyPointer aborts.

#include <cstddef>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <type_traits>

namespace TalloxTest {

template <class T>
class FancyPointer;

namespace detail {

// The iterator types, for pointers to objects only.
template <class T, bool = std::is_void_v<T>>
struct FancyPointerIteratorTypes {};
template <class T>
struct FancyPointerIteratorTypes<T, false> {
  using iterator_category = std::random_access_iterator_tag;
  using value_type = std::remove_cv_t<T>;
  using difference_type = std::ptrdiff_t;
  using pointer = FancyPointer<T>;
  using reference = T&;
};

// U* converts to T* as the requirements allow: adding const, or to void.
template <class From, class To>
constexpr bool kImplicitlyConvertible =
    std::is_convertible_v<From*, To*> &&
    (std::is_void_v<To> || std::is_same_v<std::remove_cv_t<From>, std::remove_cv_t<To>>);

// A void pointer converts explicitly to a pointer to an object type.
template <class From, class To>
constexpr bool kExplicitlyConvertible =
    std::is_void_v<From> && !std::is_void_v<To> && (std::is_const_v<To> || !std::is_const_v<From>);

}  // namespace detail

template <class T>
class FancyPointer : public detail::FancyPointerIteratorTypes<T> {
 public:
  using element_type = T;
  using difference_type = std::ptrdiff_t;

  FancyPointer() noexcept = default;
  FancyPointer(std::nullptr_t) noexcept {}  // NOLINT(google-explicit-constructor)

  template <class U, std::enable_if_t<detail::kImplicitlyConvertible<U, T>, int> = 0>
  FancyPointer(const FancyPointer<U>& other) noexcept  // NOLINT(google-explicit-constructor)
      : raw_(other.raw_) {}
  template <class U, std::enable_if_t<detail::kExplicitlyConvertible<U, T>, int> = 0>
  explicit FancyPointer(const FancyPointer<U>& other) noexcept
      : raw_(static_cast<T*>(other.raw_)) {}

  FancyPointer& operator=(std::nullptr_t) noexcept {
    raw_ = nullptr;
    return *this;
  }

  explicit operator bool() const noexcept { return raw_ != nullptr; }

  // For std::pointer_traits<FancyPointer<T>>::pointer_to.
  template <class U = T, std::enable_if_t<!std::is_void_v<U>, int> = 0>
  static FancyPointer pointer_to(U& object) noexcept {
    return FancyPointer(std::addressof(object));
  }

  template <class U = T, std::enable_if_t<!std::is_void_v<U>, int> = 0>
  U& operator*() const noexcept {
    if (raw_ == nullptr) std::abort();
    return *raw_;
  }
  template <class U = T, std::enable_if_t<!std::is_void_v<U>, int> = 0>
  U* operator->() const noexcept {
    if (raw_ == nullptr) std::abort();
    return raw_;
  }
  template <class U = T, std::enable_if_t<!std::is_void_v<U>, int> = 0>
  U& operator[](difference_type n) const noexcept {
    return *(*this + n);
  }

  FancyPointer& operator++() noexcept { return *this += 1; }
  FancyPointer operator++(int) noexcept {
    FancyPointer before = *this;
    ++*this;
    return before;
  }
  FancyPointer& operator--() noexcept { return *this -= 1; }
  FancyPointer operator--(int) noexcept {
    FancyPointer before = *this;
    --*this;
    return before;
  }
  FancyPointer& operator+=(difference_type n) noexcept {
    static_assert(!std::is_void_v<T>, "no arithmetic on a void pointer");
    raw_ += n;
    return *this;
  }
  FancyPointer& operator-=(difference_type n) noexcept { return *this += -n; }
  friend FancyPointer operator+(FancyPointer p, difference_type n) noexcept { return p += n; }
  friend FancyPointer operator+(difference_type n, FancyPointer p) noexcept { return p += n; }
  friend FancyPointer operator-(FancyPointer p, difference_type n) noexcept { return p -= n; }
  friend difference_type operator-(const FancyPointer& a, const FancyPointer& b) noexcept {
    static_assert(!std::is_void_v<T>, "no arithmetic on a void pointer");
    return a.raw_ - b.raw_;
  }

  friend bool operator==(const FancyPointer& a, const FancyPointer& b) noexcept {
    return a.raw_ == b.raw_;
  }
  friend bool operator!=(const FancyPointer& a, const FancyPointer& b) noexcept {
    return a.raw_ != b.raw_;
  }
  friend bool operator==(const FancyPointer& a, std::nullptr_t) noexcept { return !a; }
  friend bool operator==(std::nullptr_t, const FancyPointer& a) noexcept { return !a; }
  friend bool operator!=(const FancyPointer& a, std::nullptr_t) noexcept { return bool(a); }
  friend bool operator!=(std::nullptr_t, const FancyPointer& a) noexcept { return bool(a); }
  friend bool operator<(const FancyPointer& a, const FancyPointer& b) noexcept {
    return std::less<T*>()(a.raw_, b.raw_);
  }
  friend bool operator>(const FancyPointer& a, const FancyPointer& b) noexcept { return b < a; }
  friend bool operator<=(const FancyPointer& a, const FancyPointer& b) noexcept { return !(b < a); }
  friend bool operator>=(const FancyPointer& a, const FancyPointer& b) noexcept { return !(a < b); }

 private:
  template <class U>
  friend class FancyPointer;
  template <class U>
  friend class FancyAllocator;

  explicit FancyPointer(T* raw) noexcept : raw_(raw) {}

  T* raw_ = nullptr;
};

}  // namespace TalloxTest
