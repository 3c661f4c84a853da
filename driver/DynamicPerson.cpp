// SPDX-License-Identifier: BSL-1.0

#include "driver/DynamicPerson.h"

#include <cstring>

namespace {

// A new array of exactly the text's length plus one, holding a copy of it.
std::unique_ptr<char[]> CopyText(const char* text) {
  const std::size_t size = std::strlen(text) + 1;
  std::unique_ptr<char[]> copy(new char[size]);
  std::memcpy(copy.get(), text, size);
  return copy;
}

}  // namespace

// The given name is allocated first. If the surname's allocation then
// fails, the member that already holds the given name frees it.
DynamicPerson::DynamicPerson(const char* last_name, const char* first_name, float salary,
                             std::int32_t years)
    : firstName_(CopyText(first_name)),
      lastName_(CopyText(last_name)),
      salary_(salary),
      years_(years) {}

DynamicPerson::DynamicPerson(const DynamicPerson& other)
    : firstName_(CopyText(other.GetFirstName())),
      lastName_(CopyText(other.GetLastName())),
      salary_(other.salary_),
      years_(other.years_) {}

std::ostream& operator<<(std::ostream& out, const DynamicPerson& person) {
  return out << person.GetLastName() << ", " << person.GetFirstName()
             << ": salary=" << person.GetSalary() << ", years=" << person.GetYears() << std::endl;
}
