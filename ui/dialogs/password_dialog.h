// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include "settings/access_code.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ormelage {

// "Dialogue mot de passe": asks for the teacher's access code, every character shown as "*".
class TPasswordDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TPasswordDlg(QWidget* parent = nullptr);

  QLabel* Label1;
  QLineEdit* Password;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
};

extern TPasswordDlg* PasswordDlg;

// Reads the access-code setting in force (an unusable one throws AccessCodeError, which the
// command reports), shows the dialog and waits until it is closed, however it is closed; then
// takes the typed text, empties the field and returns true exactly when the text is the
// access code. Each locked command asks again.
bool AskAccessCode(TPasswordDlg& dialog, const AccessCodeLock& lock);

}  // namespace ormelage
