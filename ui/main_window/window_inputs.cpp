// SPDX-License-Identifier: GPL-3.0-or-later
// The one place where the exercise window's inputs of record change: their labels and the
// model (through SeamInputs) and the controls that hold them (the valve and resistance
// spinners, the pump-head spinner and the speed buttons). Every path goes through here: the
// handlers, start-up and R.A.Z, an exercise file, the Correction and undo. None of these
// writes runs a handler.

#include <QRadioButton>
#include <QSignalBlocker>

#include "model/floating_point.h"
#include "ui/controls/form_label.h"
#include "ui/controls/up_down.h"
#include "ui/main_window/main_window.h"

namespace ormelage {

TForm1::Inputs::Inputs(TForm1& form) : form_(form), labels_(form.model_, form.seam()) {}

void TForm1::Inputs::SetValveOpening(int valve, int position) { labels_.SetValveOpening(valve, position); }

void TForm1::Inputs::SetValveOpeningText(int valve, const std::string& text) {
  labels_.SetValveOpeningText(valve, text);
}

void TForm1::Inputs::SetResistance(int circuit, std::int32_t setting) { labels_.SetResistance(circuit, setting); }

void TForm1::Inputs::SetDesiredFlow(int circuit, const std::string& typed) { labels_.SetDesiredFlow(circuit, typed); }

void TForm1::Inputs::SetPumpHead(std::int32_t head) { labels_.SetPumpHead(head); }

void TForm1::Inputs::MoveValve(int valve, int position) { form_.vanne_[valve]->setPosition(position); }

void TForm1::Inputs::MoveResistance(int circuit, int position) { form_.resistance_[circuit]->setPosition(position); }

int TForm1::Inputs::MovePumpHead(int position) {
  form_.hpompe_->setPosition(position);
  return form_.hpompe_->position();
}

void TForm1::Inputs::SetPumpHeadUsable(bool usable) { form_.hpompe_->setEnabled(usable); }

void TForm1::Inputs::SelectSpeed(int button) {
  // Quietly: each speed's handler would recompute, and whoever selects one here recomputes
  // once afterwards (or puts the results back with it).
  std::vector<QSignalBlocker> quiet;
  quiet.reserve(4);
  for (int n = 1; n <= 4; ++n) quiet.emplace_back(form_.radioButton_[n]);
  if (button != 0) form_.radioButton_[button]->setChecked(true);
}

void TForm1::Inputs::PutBack(const Snapshot& snapshot) {
  // As it was, without running any handler: the results come back with the inputs they were
  // computed from, bit for bit, and taking a step back can never fail.
  form_.model_ = snapshot.model;
  auto text = snapshot.labels.begin();
  for (const auto& [name, label] : form_.labels_) {
    PreservedFloatingPointFlags kept;
    label->setText(*text++);
  }
  for (int k = 0; k < kValveCount; ++k) MoveValve(k, snapshot.valves[k]);
  for (int k = 1; k <= kCircuitCount; ++k) MoveResistance(k, snapshot.resistances[k]);
  SelectSpeed(snapshot.speed);
  MovePumpHead(snapshot.pumpHead);
  SetPumpHeadUsable(snapshot.pumpUsable);
}

}  // namespace ormelage
