#pragma once

#include <iostream>
#include <streambuf>
#include <string>

// While alive, sends everything written to std::cout into a string instead.
// The string's storage is reserved up front, so writing allocates nothing:
// a test that counts or fails allocations sees only the code under test.
// Text beyond the reserve is dropped and marks the capture as overflowed.
class CaptureOutput : private std::streambuf {
 public:
  explicit CaptureOutput(std::string::size_type reserve = 1 << 16) : saved_(std::cout.rdbuf(this)) {
    text_.reserve(reserve);
  }
  ~CaptureOutput() override { std::cout.rdbuf(saved_); }

  CaptureOutput(const CaptureOutput&) = delete;
  CaptureOutput& operator=(const CaptureOutput&) = delete;

  const std::string& Text() const { return text_; }
  bool Overflowed() const { return overflowed_; }
  void Clear() { text_.clear(); }

 private:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    xsputn(&ch, 1);
    return c;
  }

  std::streamsize xsputn(const char* s, std::streamsize n) override {
    const auto count = static_cast<std::string::size_type>(n);
    if (text_.size() + count > text_.capacity()) {
      overflowed_ = true;
    } else {
      text_.append(s, count);
    }
    return n;
  }

  std::string text_;
  bool overflowed_ = false;
  std::streambuf* saved_;
};
