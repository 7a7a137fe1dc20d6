// SPDX-License-Identifier: GPL-3.0-or-later
// The access-code dialog alone, shown with the program's accessible interfaces, for
// atspi_secret.py to type into through the accessibility bus. Prints what was typed when
// the dialog is accepted, so that the script knows the typing arrived.
#include <QApplication>
#include <QLineEdit>
#include <cstdio>

#include "ui/accessibility/accessibility.h"
#include "ui/dialogs/password_dialog.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  ormelage::InstallAccessibleInterfaces();
  ormelage::TPasswordDlg dialog;
  dialog.show();
  dialog.activateWindow();  // no window manager on the test's X server gives it the keyboard
  dialog.Password->setFocus();
  QObject::connect(&dialog, &QDialog::finished, [&dialog] {
    std::printf("typed:%s\n", qPrintable(dialog.Password->text()));
    std::fflush(stdout);
    QApplication::quit();
  });
  return QApplication::exec();
}
