// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of the menu that are not the reset and Quitter: the teacher's locked
// commands, the views of the menu "Affichage", help and About.

#include <QAction>
#include <QGroupBox>
#include <QLabel>

#include "correction/correction.h"
#include "settings/application.h"
#include "ui/controls/form_label.h"
#include "ui/controls/program_windows.h"
#include "ui/controls/up_down.h"
#include "ui/dialogs/about_box.h"
#include "ui/dialogs/help_viewer.h"
#include "ui/main_window/main_window.h"

namespace ormelage {

bool TForm1::AskAccessCode() { return askAccessCode_ && askAccessCode_(); }

void TForm1::M_CorrectionClick() {
  if (!AskAccessCode()) return;
  emit correctionApplied();
  M_RAZClick();
  ApplyCorrection(model_, correctionSeam());
}

// Each check mark of "Affichage" is the state of its view.

void TForm1::M_AffichelesrapportsClick() {
  if (measuring_) return;  // the percentages are the student's to measure
  const bool shown = !mAffichelesrapports_->isChecked();
  for (int k = 1; k <= kCircuitCount; ++k) pourcent_[k]->setVisible(shown);
  cadrePourcentage_->setVisible(shown);
  pourcentage_->setVisible(shown);
  mAffichelesrapports_->setChecked(shown);
}

void TForm1::M_ResistancesdesrseauxClick() {
  if (!AskAccessCode()) return;
  const bool shown = !mResistancesdesrseaux_->isChecked();
  for (int k = 1; k <= kCircuitCount; ++k) resistance_[k]->setVisible(shown);
  for (int k = 1; k <= kCircuitCount; ++k) eResistance_[k]->setVisible(shown);
  mResistancesdesrseaux_->setChecked(shown);
}

void TForm1::M_CaractristiquespompeClick() {
  const bool shown = !mCaractristiquespompe_->isChecked();
  caractpompe_->setVisible(shown);
  ePuissancePompe_->setVisible(shown);
  mCaractristiquespompe_->setChecked(shown);
}

// The curve window's own close box hides it without touching the mark; the next use of the
// entry then clears the mark and the one after shows the window again.
void TForm1::M_GraphiqueClick() {
  const bool shown = !mGraphique_->isChecked();
  mGraphique_->setChecked(shown);
  if (showPumpCurve_) showPumpCurve_(shown);
}

void TForm1::M_aideClick() {
  SetHelpFile(QStringLiteral("ormelage.HLP"));
  ShowHelpContents(HelpFile(), this);
}

void TForm1::maproposClick() {
  TAboutBox box(this);  // made for this use, destroyed when it closes
  ExecProgramDialog(box);
}

}  // namespace ormelage
