// SPDX-License-Identifier: BSL-1.0

#pragma once

#include <cstdint>
#include <memory>
#include <ostream>

// A person whose names live in heap arrays owned by the record: copying
// allocates new arrays, destruction frees them. Every allocation that fails
// throws std::bad_alloc out of the constructor, and whatever the constructor
// had allocated is freed again.
//
// There are no move operations: an rvalue is copied like any other record,
// so no record is ever left without its names.
class DynamicPerson {  // NOLINT(cppcoreguidelines-special-member-functions)
 public:
  DynamicPerson(const char* last_name, const char* first_name, float salary, std::int32_t years);
  DynamicPerson(const DynamicPerson& other);

  // Records are copied into lists, never assigned to one another; the
  // implicit assignment would be member-wise and share the name arrays.
  DynamicPerson& operator=(const DynamicPerson&) = delete;

  ~DynamicPerson() = default;

  const char* GetLastName() const noexcept { return lastName_.get(); }
  const char* GetFirstName() const noexcept { return firstName_.get(); }
  float GetSalary() const noexcept { return salary_; }
  std::int32_t GetYears() const noexcept { return years_; }

 private:
  // Each array holds its text and the terminator, and nothing more.
  std::unique_ptr<char[]> firstName_;
  std::unique_ptr<char[]> lastName_;
  float salary_;
  std::int32_t years_;
};

// Writes "surname, given name: salary=S, years=Y" and an end of line.
std::ostream& operator<<(std::ostream& out, const DynamicPerson& person);
