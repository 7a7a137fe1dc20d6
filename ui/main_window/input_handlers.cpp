// SPDX-License-Identifier: GPL-3.0-or-later
// What the exercise window does when the student changes an input: change it through the
// window's operations on its inputs (window_inputs.cpp), then recompute once. The recompute reads the inputs back from
// the labels, so model and screen always agree.

#include <QRadioButton>

#include "ui/controls/form_label.h"
#include "ui/controls/up_down.h"
#include "ui/dialogs/error_box.h"
#include "ui/dialogs/input_box.h"
#include "ui/main_window/control_ranges.h"
#include "ui/main_window/main_window.h"

namespace ormelage {

void TForm1::ConnectHandlers() {
  // Every command that may change an input of record runs recorded, for undo.
  for (int k = 0; k < kValveCount; ++k) {
    RecordSpinnerSteps(vanne_[k], k == 0 ? QStringLiteral("vanne principale") : QStringLiteral("vanne %1").arg(k),
                       false);
    connect(vanne_[k], &UpDown::changing, this, [this, k](int p) { RunCommand([=, this] { vanneChanging(k, p); }); });
  }
  for (int k = 1; k <= kCircuitCount; ++k) {
    RecordSpinnerSteps(resistance_[k], QStringLiteral("résistance du circuit %1").arg(k), true);
    connect(resistance_[k], &UpDown::changing, this,
            [this, k](int p) { RunCommand([=, this] { ResistanceChanging(k, p); }); });
    // Both the desired flow and the room temperature open the entry; the desired flow is
    // disabled, so in use the room temperature does.
    const auto entry = [this, k] {
      RunRecorded(QStringLiteral("débit souhaité du circuit %1").arg(k), false, [=, this] { DebitVouluClick(k); });
    };
    connect(debitVoulu_[k], &FormLabel::clicked, this, entry);
    connect(eTi_[k], &FormLabel::clicked, this, entry);
  }
  RecordSpinnerSteps(hpompe_, QStringLiteral("hauteur de la pompe"), false);
  connect(hpompe_, &UpDown::changing, this, [this] { HpompeChanging(); });
  connect(hpompe_, &UpDown::clicked, this, [this] { RunCommand([this] { HpompeClick(); }); });

  void (TForm1::*speeds[5])() = {nullptr, &TForm1::RadioButton1Click, &TForm1::RadioButton2Click,
                                 &TForm1::RadioButton3Click, &TForm1::RadioButton4Click};
  for (int n = 1; n <= 4; ++n) {
    // A button's handler runs when it becomes the selected one, not on a click that leaves
    // it selected.
    const QString what = n == 4 ? QStringLiteral("hauteur variable") : QStringLiteral("vitesse %1").arg(n);
    connect(radioButton_[n], &QRadioButton::toggled, this, [this, what, handler = speeds[n]](bool selected) {
      if (selected) RunRecorded(what, false, [this, handler] { (this->*handler)(); });
    });
  }
  recordedSpeed_ = CheckedSpeed();
}

void TForm1::vanneChanging(int valve, int newPosition) {
  inputs_->SetValveOpening(valve, newPosition);
  Recompute();
}

void TForm1::ResistanceChanging(int circuit, int newPosition) {
  inputs_->SetResistance(circuit, newPosition);
  Recompute();
}

void TForm1::HpompeClick() {
  inputs_->SetPumpHead(hpompe_->position());
  Recompute();
}

void TForm1::SelectFixedSpeed(std::int32_t head) {
  inputs_->SetPumpHeadUsable(false);
  inputs_->SetPumpHead(head);
  Recompute();
}

void TForm1::RadioButton1Click() { SelectFixedSpeed(controls::kSpeedHead[1]); }
void TForm1::RadioButton2Click() { SelectFixedSpeed(controls::kSpeedHead[2]); }
void TForm1::RadioButton3Click() { SelectFixedSpeed(controls::kSpeedHead[3]); }

void TForm1::RadioButton4Click() {
  inputs_->SetPumpHeadUsable(true);
  inputs_->MovePumpHead(model_.ShutoffHead);  // the spinner starts from the head in force
  Recompute();
}

void TForm1::DebitVouluClick(int circuit) {
  inputs_->SetDesiredFlow(circuit, SanitizeNumberInput("Débit souhaité ?", debitVoulu_[circuit]->text().toStdString()));
  Recompute();
}

}  // namespace ormelage
