// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/input_box.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/controls/program_windows.h"
#include "ui/main_window/number_input.h"

namespace ormelage {

// When no program window is current, current() gives null and the box opens with no owner.
QString InputBox(const QString& caption, const QString& prompt, const QString& defaultText) {
  // Owned by the window it was opened from, which takes the focus back when it closes.
  QDialog box(ProgramWindows::instance().current());
  box.setObjectName(QStringLiteral("InputBox"));
  box.setWindowTitle(caption);
  // These flags replace all the dialog's flags, so the close box is the only title-bar button
  // asked for.
  box.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

  auto* label = new QLabel(prompt, &box);
  label->setObjectName(QStringLiteral("Prompt"));
  auto* field = new QLineEdit(defaultText, &box);
  field->setObjectName(QStringLiteral("Edit"));
  // Text beyond 255 characters is refused, and a longer default text is cut to 255.
  field->setMaxLength(255);
  // Selected, so that the first keystroke replaces the default.
  field->selectAll();
  // The buddy passes the label's mnemonic to the field and lets assistive tools read the prompt as
  // the field's name.
  label->setBuddy(field);

  auto* buttons = new QDialogButtonBox(&box);
  QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("OKButton"));
  ok->setDefault(true);
  QPushButton* cancel = buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("CancelButton"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);

  auto* layout = new QVBoxLayout(&box);
  layout->addWidget(label);
  layout->addWidget(field);
  layout->addSpacing(6);
  layout->addWidget(buttons);
  box.setMinimumWidth(300);
  box.adjustSize();
  // Fixed at the size adjustSize found: at least 300 wide and tall enough for the prompt.
  box.setFixedSize(box.size());
  // Given before the box runs, so that the field holds the focus when the box appears.
  field->setFocus();
  // The field belongs to the box, which lives until the return, so its text can still be read
  // after the box closes.
  return ExecProgramDialog(box) == QDialog::Accepted ? field->text() : defaultText;
}

std::string SanitizeNumberInput(const std::string& prompt, const std::string& defaultText) {
  const QString typed =
      InputBox(QStringLiteral("Boite de saisie"), QString::fromStdString(prompt), QString::fromStdString(defaultText));
  // The default goes to CleanAnswer along with the typed text.
  return CleanAnswer(typed.toStdString(), defaultText);
}

}  // namespace ormelage
