// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/component_laws.h"

#include "model/floating_point.h"

namespace ormelage {

void ComputeCircuitResistances(NetworkState& state, const CircuitSettings& settings) {
  for (int k = 1; k <= kCircuitCount; ++k) state.CircuitResistance[k] = settings[k];
  for (int j = 1; j <= kCircuitCount; ++j) state.PipeResistance[j] = 1.0;
}

// A hyperbolic characteristic: from the leak value when closed to 0.57735 fully open.
long double ValveFlowCoefficientAt(long double opening) {
  const long double denominator = kValveFullOpening - kValveOpeningFactor * opening;
  const long double numerator = kValveFullOpenCoefficient * opening * kValveShapeRatio;
  return kValveLeakCoefficient + numerator / denominator;
}

void ComputeValveResistances(NetworkState& state) {
  for (int k = 0; k < kValveCount; ++k) {
    state.ValveFlowCoefficient[k] = StoreDouble(ValveFlowCoefficientAt(state.ValveOpening[k]));
  }
  for (int k = 0; k < kValveCount; ++k) {
    const long double coefficient = state.ValveFlowCoefficient[k];
    state.ValveResistance[k] = StoreDouble(1.0L / (coefficient * coefficient));
  }
}

}  // namespace ormelage
