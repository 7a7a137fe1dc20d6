// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/error_text.h"

namespace ormelage {

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  // In UTF-8 the last byte of a character beyond ASCII is at least 0x80, so comparing the
  // last byte orders that character after "." just as its code point does.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) text += '.';
  return text;
}

}  // namespace ormelage
