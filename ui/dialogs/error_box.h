// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

namespace ormelage {

// The standard error box: modal, the application's title as caption, the error icon, one
// "OK" button and the message (with its closing full stop where it needs one).
void ShowErrorBox(const std::string& message);

// Runs one command of the user (a click, a spinner step, a menu command, a repaint). An error
// ends it where it arises, what it changed before stays changed, and the error box shows it;
// nothing escapes into the event loop. A command that calls another's handler (the
// correction runs the reset) calls it directly, so that one error box reports the whole.
void RunCommand(const std::function<void()>& command);

}  // namespace ormelage
