// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/number_input.h"

namespace ormelage {

std::string CleanNumberInput(std::string_view typed) {
  std::string cleaned;
  cleaned.reserve(typed.size());
  // Each character is examined once; a character beyond ASCII is several bytes in UTF-8,
  // none of them kept.
  for (const char c : typed) {
    if (c == '.') {
      cleaned += ',';
    } else if ((c >= '0' && c <= '9') || c == ',' || c == '-' || c == '\b') {
      cleaned += c;
    }
  }
  return cleaned;
}

std::string CleanAnswer(std::string_view answer, std::string_view defaultText) {
  if (answer == defaultText) return std::string(defaultText);
  return CleanNumberInput(answer);
}

}  // namespace ormelage
