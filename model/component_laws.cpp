// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/component_laws.h"

#include "model/floating_point.h"

namespace ormelage {

void ComputeCircuitResistances(NetworkState& state, const CircuitSettings& settings) {
  // Slot 0 is left as it was; every call resets the pipe segments to 1.0.
  for (int k = 1; k <= kCircuitCount; ++k) state.CircuitResistance[k] = settings[k];
  for (int j = 1; j <= kCircuitCount; ++j) state.PipeResistance[j] = 1.0;
}

// A hyperbolic characteristic: from the leak value when closed to 0.57735 fully open.
Extended ValveFlowCoefficientAt(Extended opening) {
  // Fully open the denominator is 4 × 143/357, so the fraction reduces to 0.57735; closed, the
  // numerator is zero and only the leak remains.
  const Extended denominator = kValveFullOpening - kValveOpeningFactor * opening;
  const Extended numerator = kValveFullOpenCoefficient * opening * kValveShapeRatio;
  return kValveLeakCoefficient + numerator / denominator;
}

void ComputeValveResistances(NetworkState& state) {
  for (int k = 0; k < kValveCount; ++k) {
    state.ValveFlowCoefficient[k] = StoreDouble(ValveFlowCoefficientAt(state.ValveOpening[k]));
  }
  for (int k = 0; k < kValveCount; ++k) {
    const Extended coefficient = state.ValveFlowCoefficient[k];
    // The resistance 1/Kv² comes from the coefficient already rounded to double, as the state
    // holds it.
    state.ValveResistance[k] = StoreDouble(Extended{1} / (coefficient * coefficient));
  }
}

}  // namespace ormelage
