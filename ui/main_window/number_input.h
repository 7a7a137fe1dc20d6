// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace ormelage {

// Cleans a typed number before it is read: a full stop becomes the decimal comma, and every
// character other than a digit, a comma, a minus sign or a backspace control character is
// deleted (spaces included). The form of the number is not checked: "5-0" stays "5-0".
std::string CleanNumberInput(std::string_view typed);

// What the input box's answer gives to read: the default text itself when the box gave it
// back unchanged (cancelled, or confirmed without an edit), so that a label the program wrote
// in exponent form ("1E15") reads back to the same value; otherwise the answer cleaned.
std::string CleanAnswer(std::string_view answer, std::string_view defaultText);

}  // namespace ormelage
