// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/about_box.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "ui/controls/fonts.h"
#include "ui/controls/window_icon.h"
#include "version.h"

namespace ormelage {

// Stays null until start-up assigns it; the constructor does not set it.
TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint) {
  // Done before the font is set, so that the pixel font below can resolve to its substitute.
  RegisterFontSubstitutes();
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(QStringLiteral("A propos"));
  setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11));
  // Fixed at 298 by 168 pixels; every child below is placed by absolute geometry, with no layout.
  setFixedSize(298, 168);

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(7, 8, 282, 105);
  // A lowered outer bevel round a raised inner one: the etched frame.
  Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
  // With one-pixel lines and no mid line, the box frame is two pixels thick.
  Panel1->setLineWidth(1);
  Panel1->setMidLineWidth(0);

  ProgramIcon = new QLabel(Panel1);
  ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
  ProgramIcon->setGeometry(16, 16, 32, 32);
  // 32 pixels is one of the sizes MakeWindowIcon draws, so the pixmap is not rescaled.
  ProgramIcon->setPixmap(MakeWindowIcon().pixmap(32, 32));
  ProgramIcon->setScaledContents(true);

  ProductName = new QLabel(QStringLiteral("Ormelage - équipe Ormelage"), Panel1);
  ProductName->setObjectName(QStringLiteral("ProductName"));
  ProductName->setGeometry(88, 16, 149, 13);

  // fromLatin1 maps each byte of kAboutBoxVersion to one character.
  Version = new QLabel(QStringLiteral("Version ") + QString::fromLatin1(kAboutBoxVersion), Panel1);
  Version->setObjectName(QStringLiteral("Version"));
  Version->setGeometry(88, 40, 59, 13);
  // The whole text, which the substitute font draws a pixel wider than the layout's 59.
  Version->resize(std::max(59, Version->fontMetrics().horizontalAdvance(Version->text()) + 1), 13);

  ExerciseText = new QLabel(
      QStringLiteral("Dans cet exercice vous devez équilibrer les differents réseaux afin d'obtenir 50 l/h dans "
                     "chacun des circuits"),
      Panel1);
  ExerciseText->setObjectName(QStringLiteral("ExerciseText"));
  // Wrapped within 266 pixels and aligned to the top, the text starts at the top of its 37-pixel
  // box however many lines it takes.
  ExerciseText->setGeometry(6, 62, 266, 37);
  ExerciseText->setWordWrap(true);
  ExerciseText->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setGeometry(111, 132, 75, 25);
  // As the default button, OK takes Enter; there is no reject button, and Escape or the close box
  // reject the box through QDialog.
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace ormelage
