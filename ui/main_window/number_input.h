#pragma once

#include <string>
#include <string_view>

namespace ormelage {

// Cleans a typed number before it is read: a full stop becomes the decimal comma, and every
// character other than a digit, a comma, a minus sign or a backspace control character is
// deleted (spaces included). The form of the number is not checked: "5-0" stays "5-0".
std::string CleanNumberInput(std::string_view typed);

}  // namespace ormelage
