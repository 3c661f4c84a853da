// SPDX-License-Identifier: BSL-1.0

#pragma once

#include <cstdint>
#include <ostream>

// A person whose names live in fixed arrays inside the record, so copying is
// a plain member copy and destruction has nothing to free.
class Person {
 public:
  // Room for a name of kMaxNameLength characters plus its terminator.
  static constexpr int kNameCapacity = 50;
  static constexpr int kMaxNameLength = kNameCapacity - 1;

  // Copies both texts into the record. A name longer than kMaxNameLength
  // characters is cut to that length; nothing is written past the arrays.
  Person(const char* last_name, const char* first_name, float salary, std::int32_t years) noexcept;

  const char* GetLastName() const noexcept { return lastName_; }
  const char* GetFirstName() const noexcept { return firstName_; }
  float GetSalary() const noexcept { return salary_; }
  std::int32_t GetYears() const noexcept { return years_; }

 private:
  char lastName_[kNameCapacity]{};
  char firstName_[kNameCapacity]{};
  float salary_;
  std::int32_t years_;
};

// Writes "surname, given name: salary=S, years=Y" and an end of line.
std::ostream& operator<<(std::ostream& out, const Person& person);
