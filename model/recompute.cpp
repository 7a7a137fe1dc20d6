// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/recompute.h"

#include "model/component_laws.h"
#include "model/floating_point.h"
#include "model/operating_point.h"
#include "ui/main_window/label_names.h"
#include "ui/main_window/number_text.h"
#include "ui/main_window/results_display.h"

namespace ormelage {

void ReadInputsFromDisplay(NetworkState& state, const WindowSeam& window) {
  for (int k = 0; k < kValveCount; ++k) {
    state.ValveOpening[k] = StoreDouble(ParseDecimal(window.LabelText(labels::kValveOpening[k])));
  }
  for (int k = 1; k <= kCircuitCount; ++k) {
    // Desired flows are divided by 100 into flow units: a label of 171 becomes 1.71.
    state.DesiredFlow[k] = StoreDouble(ParseDecimal(window.LabelText(labels::kDesiredFlow[k])) / 100);
  }
}

void Recompute(NetworkState& state, WindowSeam& window) {
  // Cleared first so that only faults of this cycle throw at the stores below.
  ResetFloatingPointFaults();
  ReadInputsFromDisplay(state, window);
  CircuitSettings settings{};
  // All five settings are parsed before any is stored, so a bad one leaves every CircuitResistance
  // as it was.
  for (int k = 1; k <= kCircuitCount; ++k) settings[k] = ParseInteger(window.LabelText(labels::kCircuitSetting[k]));
  ComputeCircuitResistances(state, settings);
  // Each stage reads fields the previous one stored, so the order cannot change.
  ComputeValveResistances(state);
  ReduceNetwork(state);
  SolveOperatingPoint(state);
  RefreshDisplay(state, window);
  if (window.PumpCurveVisible()) window.RepaintPumpCurve();
}

}  // namespace ormelage
