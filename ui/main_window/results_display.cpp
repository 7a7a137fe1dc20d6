// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/results_display.h"

#include <string>

#include "model/floating_point.h"
#include "ui/main_window/label_names.h"
#include "ui/main_window/number_text.h"

namespace ormelage {
namespace {

// Each value reaches the text in extended precision, checked for faults first.
void Show(WindowSeam& window, std::string_view label, Extended value, int decimals, const char* suffix = "") {
  // At most five significant digits: a total flow of 12,375 units gives 1237,5 l/h, cut at
  // decimals 0 and rounded up on the 5 to "1238".
  window.SetLabelText(label, FormatFixed(Checked(value), 5, decimals) + suffix);
}

}  // namespace

void RefreshDisplay(const NetworkState& s, WindowSeam& window) {
  constexpr Extended kLitresPerHour = 100;  // per flow unit
  Show(window, labels::kTotalFlow, s.TotalFlow * kLitresPerHour, 0);
  for (int k = 1; k <= kCircuitCount; ++k) {
    Show(window, labels::kCircuitFlow[k], s.CircuitFlow[k] * kLitresPerHour, 0);
  }
  for (int k = 1; k <= kCircuitCount; ++k) {
    // The same product as the circuit's flow label, divided by that circuit's desired flow, then
    // written with no decimals and " %".
    Show(window, labels::kPercentage[k], (s.CircuitFlow[k] * kLitresPerHour) / s.DesiredFlow[k], 0, " %");
  }
  for (int k = 1; k <= kCircuitCount; ++k) {
    // Room temperatures alone keep one decimal.
    Show(window, labels::kRoomTemperature[k], s.RoomTemperature[k], 1, " \u00B0c");
  }
  // The pump's values are shown as the model holds them, with no unit factor.
  Show(window, labels::kShutoffHead, s.ShutoffHead, 0);
  Show(window, labels::kPumpHead, s.PumpHead, 0);
  Show(window, labels::kPumpPower, s.PumpPower, 0, " Watts");
}

}  // namespace ormelage
