// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/input_operations.h"

#include "model/floating_point.h"
#include "ui/main_window/control_ranges.h"
#include "ui/main_window/label_names.h"
#include "ui/main_window/number_text.h"

namespace ormelage {

std::string ValveOpeningText(int hundredths) {
  // The opening is the position divided by the positions per turn, formatted with three and two as
  // the format's widths.
  return FormatFixed(Extended(hundredths) / controls::kValvePositionsPerTurn, 3, 2);
}

void SeamInputs::SetValveOpening(int valve, int position) {
  window_.SetLabelText(labels::kValveOpening[valve], ValveOpeningText(position));
  // The label is written first, then the model gets the same quotient.
  state_.ValveOpening[valve] = StoreDouble(Extended(position) / controls::kValvePositionsPerTurn);
}

void SeamInputs::SetValveOpeningText(int valve, const std::string& text) {
  window_.SetLabelText(labels::kValveOpening[valve], text);
}

void SeamInputs::SetResistance(int circuit, std::int32_t setting) {
  // Only the label is written; the model reads the setting back from it at the recompute.
  window_.SetLabelText(labels::kCircuitSetting[circuit], FormatInteger(setting));
}

void SeamInputs::SetDesiredFlow(int circuit, const std::string& typed) {
  const Extended value = ParseDecimal(typed);
  // The model holds the flow divided by 100, and the label is written back from the stored value.
  // So "250" is stored as 2.5 and shows again as "250".
  state_.DesiredFlow[circuit] = StoreDouble(value / 100);
  window_.SetLabelText(labels::kDesiredFlow[circuit], FormatShortest(Extended(state_.DesiredFlow[circuit]) * 100));
}

// Only the model changes; no label holds this head.
void SeamInputs::SetPumpHead(std::int32_t head) { state_.ShutoffHead = head; }

}  // namespace ormelage
