// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <memory>

#include "settings/access_code.h"
#include "ui/preferences/preferences.h"

namespace ormelage {

class Windows;
// Ends the windows StartProgram made. Their type stays out of this header: what starts the
// program has no business with the windows themselves.
struct CloseWindows {
  void operator()(Windows* windows) const;
};
using RunningWindows = std::unique_ptr<Windows, CloseWindows>;

// Everything start-up does before the event loop, once the application object exists: its
// name, look and language, the title and help file, the access-code setting said on standard
// error when it is missing or damaged, and the windows made in their order with the main one
// shown. `arguments` are the command line's (the program's name first): an exercise file
// named there is opened once the window has been initialised. The program runs as long as
// the windows returned live. `accessCode` says where the teacher's lock is read: the
// program passes the built-in locations; tests pass folders of their own, so that a code a
// teacher set on the machine never reaches them; likewise the user's `preferences`.
RunningWindows StartProgram(const QStringList& arguments, const AccessCodeLocations& accessCode,
                            const Preferences& preferences);

}  // namespace ormelage
