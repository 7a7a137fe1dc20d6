// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace ormelage {

// "A propos": the program, its authors, its version and the statement of the exercise.
// Each use makes a new box and destroys it when it closes.
class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutBox(QWidget* parent = nullptr);

  QFrame* Panel1;
  QLabel* ProgramIcon;
  QLabel* ProductName;
  QLabel* Version;
  QLabel* ExerciseText;
  QPushButton* OKButton;
};

// The instance made at start-up with the other windows; "A propos" never shows it.
extern TAboutBox* AboutBox;

}  // namespace ormelage
