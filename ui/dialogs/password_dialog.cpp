// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/password_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "settings/access_code.h"
#include "ui/controls/fonts.h"
#include "ui/controls/program_windows.h"

namespace ormelage {

TPasswordDlg* PasswordDlg = nullptr;

namespace {

// The busy cursor for as long as it lives.
struct BusyCursor {
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace

TPasswordDlg::TPasswordDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("PasswordDlg"));
  setWindowTitle(QStringLiteral("Dialogue mot de passe"));
  RegisterFontSubstitutes();
  setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11));
  setFixedSize(233, 93);

  Label1 = new QLabel(QStringLiteral("Veuillez saisir le mot de passe :"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(8, 9, 157, 13);
  Label1->adjustSize();  // a label takes the width of its text, keeping its left edge

  Password = new QLineEdit(this);
  Password->setObjectName(QStringLiteral("Password"));
  Password->setGeometry(8, 27, 217, 21);
  Password->setEchoMode(QLineEdit::Password);
  Password->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));  // "*"
  Label1->setBuddy(Password);

  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setGeometry(70, 59, 75, 25);
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

  CancelBtn = new QPushButton(QStringLiteral("Annuler"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setGeometry(150, 59, 75, 25);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);  // Escape rejects too

  setTabOrder(Password, OKBtn);
  setTabOrder(OKBtn, CancelBtn);
}

bool AskAccessCode(TPasswordDlg& dialog, const AccessCodeLock& lock) {
  const std::string hash = lock.HashInForce();
  dialog.Password->setFocus();
  ExecProgramDialog(dialog);  // OK or Annuler: the text is what counts
  const QString typed = dialog.Password->text();
  dialog.Password->clear();
  // The check takes a noticeable moment by design (argon2id): show that the program works.
  const BusyCursor busy;
  return AccessCodeMatches(hash, typed);
}

}  // namespace ormelage
