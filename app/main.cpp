// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the application, then the windows in their fixed order (the first is the main
// window, whose closing ends the program), then the event loop. "--bilan" first prints a
// class's summary instead, with no window, so that it runs from a terminal or a script.

#include <QApplication>
#include <QTextStream>
#include <cstdio>
#include <cstring>

#include "settings/class_summary.h"
#include "ui/start_up/start_up.h"

int main(int argc, char* argv[]) {
  if (argc > 1 && std::strcmp(argv[1], "--bilan") == 0) {
    const QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return ormelage::RunSummaryCommand(QCoreApplication::arguments().mid(2), out, err);
  }
  QApplication application(argc, argv);
  const ormelage::RunningWindows windows = ormelage::StartProgram(
      QApplication::arguments(), ormelage::AccessCodeLocations::Default(), ormelage::Preferences::Default());
  return QApplication::exec();
}
