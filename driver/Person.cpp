// SPDX-License-Identifier: BSL-1.0

#include "driver/Person.h"

#include <cstring>

namespace {

// Copies at most Person::kMaxNameLength characters of `text` and terminates
// the copy.
void CopyName(char (&name)[Person::kNameCapacity], const char* text) noexcept {
  // The bound is tested before text[length] is read, so at most 49 characters are looked at, and a
  // longer text needs no terminator within them.
  std::size_t length = 0;
  while (length < Person::kMaxNameLength && text[length] != '\0') ++length;
  std::memcpy(name, text, length);
  // length is at most 49, the last index of the 50-character array, so the terminator always fits.
  name[length] = '\0';
}

}  // namespace

Person::Person(const char* last_name, const char* first_name, float salary,
               std::int32_t years) noexcept
    : salary_(salary), years_(years) {
  CopyName(lastName_, last_name);
  CopyName(firstName_, first_name);
}

std::ostream& operator<<(std::ostream& out, const Person& person) {
  return out << person.GetLastName() << ", " << person.GetFirstName()
             << ": salary=" << person.GetSalary() << ", years=" << person.GetYears() << std::endl;
}
