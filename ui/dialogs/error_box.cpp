// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/error_box.h"

#include <QMessageBox>
#include <exception>

#include "model/floating_point.h"
#include "settings/application.h"
#include "ui/main_window/error_text.h"

namespace ormelage {
void ShowErrorBox(const std::string& message) {
  QMessageBox box(QMessageBox::Critical, ApplicationTitle(), QString::fromStdString(ErrorBoxText(message)),
                  QMessageBox::Ok);
  box.setObjectName(QStringLiteral("ErrorBox"));
  // Messages name files and quote what was typed: shown as they are, never as markup.
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

void RunCommand(const std::function<void()>& command) {
  std::string failure;
  try {
    ResetFloatingPointFaults();
    command();
    return;
  } catch (const std::exception& error) {
    failure = error.what();
  } catch (...) {
    failure = "Erreur inattendue";
  }
  ShowErrorBox(failure);
}

}  // namespace ormelage
