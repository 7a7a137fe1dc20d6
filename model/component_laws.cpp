// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/component_laws.h"

#include "model/floating_point.h"

namespace ormelage {

void ComputeCircuitResistances(NetworkState& state, const CircuitSettings& settings) {
  for (int k = 1; k <= kCircuitCount; ++k) state.CircuitResistance[k] = settings[k];
  for (int j = 1; j <= kCircuitCount; ++j) state.PipeResistance[j] = 1.0;
}

void ComputeValveResistances(NetworkState& state) {
  // A hyperbolic characteristic: from the leak value when closed to 0.57735 fully open.
  for (int k = 0; k < kValveCount; ++k) {
    const long double opening = state.ValveOpening[k];
    const long double denominator = kValveFullOpening - kValveOpeningFactor * opening;
    const long double numerator = kValveFullOpenCoefficient * opening * kValveShapeRatio;
    state.ValveFlowCoefficient[k] = StoreDouble(kValveLeakCoefficient + numerator / denominator);
  }
  for (int k = 0; k < kValveCount; ++k) {
    const long double coefficient = state.ValveFlowCoefficient[k];
    state.ValveResistance[k] = StoreDouble(1.0L / (coefficient * coefficient));
  }
}

}  // namespace ormelage
