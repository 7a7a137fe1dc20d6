// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace ormelage {

// The text of the error box for an error's message: a full stop is added when the message
// is not empty and its last character comes after "." in the character code (letters and
// digits do; ")", "!" and "." itself do not).
std::string ErrorBoxText(std::string_view message);

}  // namespace ormelage
