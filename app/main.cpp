// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the application, then the windows in their fixed order (the first is the main
// window, whose closing ends the program), then the event loop.

#include <QApplication>

#include "ui/start_up/start_up.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  const ormelage::RunningWindows windows = ormelage::StartProgram(
      QApplication::arguments(), ormelage::AccessCodeLocations::Default(), ormelage::Preferences::Default());
  return QApplication::exec();
}
