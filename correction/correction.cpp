// SPDX-License-Identifier: GPL-3.0-or-later
#include "correction/correction.h"

#include <algorithm>

#include "model/component_laws.h"
#include "model/floating_point.h"
#include "ui/main_window/control_ranges.h"
#include "ui/main_window/number_text.h"

namespace ormelage {
namespace {

// The offset of the valve law turned round (its slope is kInverseSlope).
constexpr Extended kInverseOffset = kValveOpeningFactor;
constexpr Extended kIndexValveHead = 3;  // kPa
constexpr Extended kResistanceFloor = kValveLeakCoefficient;

// Rounded half to even, then held within a spinner's range.
int SpinnerPosition(Extended value, int minimum, int maximum) {
  return static_cast<int>(std::clamp<std::int64_t>(RoundHalfEven(value), minimum, maximum));
}

// The correction's own working values, kept for one run only.
struct Design {
  CircuitArray segmentFlow{};                        // flow through segment j with every circuit at its desired flow
  CircuitArray segmentLoss{};                        // head lost in segment j at that flow
  std::array<double, kCircuitCount + 1> mainLoss{};  // along the main up to junction k; [0] = 0
  CircuitArray branchHead{};                         // across circuit k at its desired flow, valve fully open
  CircuitArray requiredHead{};                       // needed at the start of the main for circuit k
  double indexHead = 0;                              // the largest of them: the index circuit's need
  CircuitArray targetValveHead{};
  CircuitArray targetValveResistance{};
  CircuitArray targetOpening{};
};

}  // namespace

Extended InverseValveLaw(Extended resistance) {
  return kValveFullOpening / (kInverseSlope * Sqrt(resistance) + kInverseOffset);
}

void ApplyCorrection(NetworkState& s, CorrectionSeam& window) {
  Design d;
  d.segmentFlow[5] = s.DesiredFlow[5];
  for (int j = 4; j >= 1; --j) d.segmentFlow[j] = StoreDouble(Extended(d.segmentFlow[j + 1]) + s.DesiredFlow[j]);
  for (int j = 1; j <= kCircuitCount; ++j) {
    const Extended flow = d.segmentFlow[j];
    d.segmentLoss[j] = StoreDouble(flow * flow * s.PipeResistance[j]);
  }
  d.mainLoss[0] = 0;
  for (int k = 1; k <= kCircuitCount; ++k) {
    d.mainLoss[k] = StoreDouble(Extended(d.mainLoss[k - 1]) + d.segmentLoss[k]);
    const Extended flow = s.DesiredFlow[k];
    d.branchHead[k] = StoreDouble(flow * flow * s.BranchResistance[k]);
    d.requiredHead[k] = StoreDouble(Extended(d.mainLoss[k]) + d.branchHead[k]);
  }
  d.indexHead = *std::max_element(d.requiredHead.begin() + 1, d.requiredHead.end());
  for (int k = 1; k <= kCircuitCount; ++k) {
    d.targetValveHead[k] = StoreDouble(Extended(d.indexHead) - d.requiredHead[k] + kIndexValveHead);
    const Extended flow = s.DesiredFlow[k];
    d.targetValveResistance[k] = StoreDouble(kResistanceFloor + d.targetValveHead[k] / (flow * flow));
    d.targetOpening[k] = StoreDouble(InverseValveLaw(d.targetValveResistance[k]));
  }
  for (int k = 1; k <= kCircuitCount; ++k) {
    window.SetValvePosition(k, SpinnerPosition(d.targetOpening[k] * controls::kValvePositionsPerTurn,
                                               controls::kValveClosed, controls::kValveFullyOpen));
  }
  // The labels show the computed opening, above 4,00 too; the recompute reads it from them.
  for (int k = 1; k <= kCircuitCount; ++k) window.SetOpeningText(k, FormatFixed(d.targetOpening[k], 9, 2));
  window.Recompute();

  const Extended total = d.segmentFlow[1];
  const int head =
      SpinnerPosition(total * total * s.NetworkResistance, controls::kPumpHeadMinimum, controls::kPumpHeadMaximum);
  s.ShutoffHead = window.SetPumpHeadPosition(head);
  window.Recompute();
}

}  // namespace ormelage
