// SPDX-License-Identifier: GPL-3.0-or-later
// The Correction for any desired flows and circuit resistance settings, after the reset it
// always follows: it ends in an error of the program's own (shown in the error box) or in a
// network that obeys the physics; and where every circuit wants the same flow and the valves
// and the pump are within the ranges where a hundredth of a turn and a kPa are fine steps,
// a balanced one: every circuit carries the same share of its desired flow, within what
// those steps allow.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "correction/correction.h"
#include "fake_window.h"
#include "model/errors.h"
#include "model/floating_point.h"
#include "model/recompute.h"
#include "network_checks.h"
#include "ui/main_window/number_text.h"

namespace {

class Window : public ormelage::CorrectionSeam {
 public:
  void SetValvePosition(int valve, int position) override { valves[valve] = std::clamp(position, 0, 400); }
  void SetOpeningText(int valve, const std::string& text) override {
    labels["Posvanne" + std::to_string(valve)] = text;
  }
  int SetPumpHeadPosition(int position) override { return pump = std::clamp(position, 1, 500); }
  void Recompute() override { ormelage::Recompute(state, labels); }

  ormelage::NetworkState state;
  ormelage::testing::FakeWindow labels;
  std::array<int, 6> valves{};
  int pump = 100;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 5 * 8 + 5 * 4 + 2) return 0;
  Window window;
  std::array<double, 6> desired{};
  std::array<std::int32_t, 6> settings{};
  for (int k = 1; k <= 5; ++k) {
    std::memcpy(&desired[k], data + (k - 1) * 8, 8);
    std::memcpy(&settings[k], data + 40 + (k - 1) * 4, 4);
    if (!std::isfinite(desired[k])) return 0;  // a label never shows one
    window.labels["DebitVoulu" + std::to_string(k)] = ormelage::FormatShortest(desired[k]);
    window.labels["E_resistance" + std::to_string(k)] = ormelage::FormatInteger(settings[k]);
  }
  window.pump = 1 + (data[60] | (data[61] << 8)) % 500;
  try {
    // The reset: every valve fully open, the head from the spinner, one recompute.
    ormelage::ResetFloatingPointFaults();
    window.state.ShutoffHead = window.pump;
    window.Recompute();
    ormelage::ApplyCorrection(window.state, window);
  } catch (const ormelage::Error&) {
    return 0;
  }

  const ormelage::NetworkState& s = window.state;
  if (s.ShutoffHead != window.pump) std::abort();
  // Whatever the inputs, the network it leaves obeys the physics.
  const std::string broken = ormelage::testing::NetworkChecks::Check(s);
  if (!broken.empty()) {
    std::fprintf(stderr, "%s\n", broken.c_str());
    std::abort();
  }
  // The method sizes each valve as if the fully open valve were still in its circuit, which
  // balances exactly only when every circuit wants the same flow: that is where the shares
  // must agree.
  bool fine = s.ShutoffHead >= 20 && s.ShutoffHead < 500;
  for (int k = 1; k <= 5; ++k) {
    fine = fine && settings[k] >= 1 && settings[k] <= 100 && s.ValveOpening[k] >= 0.5 && s.ValveOpening[k] <= 4.0 &&
           s.DesiredFlow[k] > 0 && s.DesiredFlow[k] == s.DesiredFlow[1];
  }
  if (!fine) return 0;
  double low = INFINITY, high = 0;
  for (int k = 1; k <= 5; ++k) {
    const double share = s.CircuitFlow[k] / s.DesiredFlow[k];
    low = std::min(low, share);
    high = std::max(high, share);
  }
  if (!(high <= low * 1.1)) {
    for (int k = 1; k <= 5; ++k) {
      std::fprintf(stderr, "circuit %d: setting %d, desired %g, opening %s, flow %g\n", k, settings[k],
                   s.DesiredFlow[k], window.labels["Posvanne" + std::to_string(k)].c_str(), s.CircuitFlow[k]);
    }
    std::fprintf(stderr, "head %d\n", s.ShutoffHead);
    std::abort();
  }
  return 0;
}
